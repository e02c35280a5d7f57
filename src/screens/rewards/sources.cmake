# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_QML
  screens/rewards/RewardsPage.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/rewards)
