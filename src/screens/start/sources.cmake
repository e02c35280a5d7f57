# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/start/migration_dialog_state.cpp
  screens/start/migration_dialog_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/start/MigrationDialog.qml
  screens/start/WelcomeDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/start)
