# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  shell/app_start_sequence.cpp
  shell/app_start_sequence.h
  shell/app_shell_state.cpp
  shell/app_shell_state.h
  shell/auto_lock.cpp
  shell/auto_lock.h
  shell/body_count_state.cpp
  shell/body_count_state.h
  shell/font_warmup.cpp
  shell/font_warmup.h
  shell/page.h
  shell/fonts.cpp
  shell/fonts.h
  shell/reward_header_state.cpp
  shell/reward_header_state.h
  shell/start_sequence.cpp
  shell/start_sequence.h
  shell/startup_state.cpp
  shell/startup_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  shell/AppShell.qml
  shell/BodyCountHeader.qml
  shell/CommandPalette.qml
  shell/FileDialogHost.qml
  shell/GlyphWarmup.qml
  shell/Main.qml
  shell/NavigationList.qml
  shell/RewardHeader.qml
  shell/StartupScreen.qml
  shell/PlaceholderPage.qml
  shell/TitleBar.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS shell)
