# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/rankings/rank_trend.cpp
  screens/rankings/rank_trend.h
  screens/rankings/ranking_profile_state.cpp
  screens/rankings/ranking_profile_state.h
  screens/rankings/rankings_page_state.cpp
  screens/rankings/rankings_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/rankings/ChartCommentary.qml
  screens/rankings/CustomPeriodDialog.qml
  screens/rankings/PeriodChip.qml
  screens/rankings/ProfileChip.qml
  screens/rankings/ProfileFact.qml
  screens/rankings/ProfileReadRow.qml
  screens/rankings/ProfileSection.qml
  screens/rankings/ProfileTextList.qml
  screens/rankings/RankTrendChart.qml
  screens/rankings/RankingProfileBody.qml
  screens/rankings/RankingProfileMore.qml
  screens/rankings/RankingProfilePage.qml
  screens/rankings/RankingRow.qml
  screens/rankings/RankingsPage.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/rankings)
