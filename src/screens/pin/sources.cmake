# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/pin/pin_lock_state.cpp
  screens/pin/pin_lock_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/pin/PinDisableDialog.qml
  screens/pin/PinPromptDialog.qml
  screens/pin/PinSetupDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/pin)
