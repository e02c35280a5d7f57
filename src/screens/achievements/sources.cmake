# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/achievements/achievements_page_state.cpp
  screens/achievements/achievements_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/achievements/AchievementCard.qml
  screens/achievements/AchievementsPage.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/achievements)
