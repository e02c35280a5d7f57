# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/goals/flirtdex_page_state.cpp
  screens/goals/flirtdex_page_state.h
  screens/goals/goal_dialog_state.cpp
  screens/goals/goal_dialog_state.h
  screens/goals/goal_list_model.cpp
  screens/goals/goal_list_model.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/goals/FlirtdexPage.qml
  screens/goals/GoalDialog.qml
  screens/goals/GoalRow.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/goals)
