# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/start/goal_selection_state.cpp
  screens/start/goal_selection_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/start/MigrationDialog.qml
  screens/start/WelcomeDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/start)
