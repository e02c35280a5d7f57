# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/pin/pin_dialog_state.cpp
  screens/pin/pin_dialog_state.h
  screens/pin/pin_disable_state.cpp
  screens/pin/pin_disable_state.h
  screens/pin/pin_prompt_state.cpp
  screens/pin/pin_prompt_state.h
  screens/pin/pin_setup_state.cpp
  screens/pin/pin_setup_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/pin/PinDialog.qml
  screens/pin/PinDisableDialog.qml
  screens/pin/PinPromptDialog.qml
  screens/pin/PinSetupDialog.qml
  screens/pin/RecoveryCodeView.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/pin)
