# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/flirtdex/flirtdex_page_state.cpp
  screens/flirtdex/flirtdex_page_state.h
  screens/flirtdex/goal_dialog_state.cpp
  screens/flirtdex/goal_dialog_state.h
  screens/flirtdex/goal_list_model.cpp
  screens/flirtdex/goal_list_model.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/flirtdex/FlirtdexPage.qml
  screens/flirtdex/GoalDialog.qml
  screens/flirtdex/GoalRow.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/flirtdex)
