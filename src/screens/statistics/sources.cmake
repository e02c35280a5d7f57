# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/statistics/activity_months.cpp
  screens/statistics/activity_months.h
  screens/statistics/compatibility_state.cpp
  screens/statistics/compatibility_state.h
  screens/statistics/statistics_page_state.cpp
  screens/statistics/statistics_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/statistics/ActivityChart.qml
  screens/statistics/CompatibilityAnalysisPage.qml
  screens/statistics/CompatibilityCard.qml
  screens/statistics/CompatibilityDetails.qml
  screens/statistics/CompatibilityLines.qml
  screens/statistics/LinkContent.qml
  screens/statistics/ScoreBarRow.qml
  screens/statistics/StatValue.qml
  screens/statistics/StatisticsPage.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/statistics)
