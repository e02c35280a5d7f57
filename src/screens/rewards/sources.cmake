# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/rewards/store_item_model.cpp
  screens/rewards/store_item_model.h
  screens/rewards/store_page_state.cpp
  screens/rewards/store_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/rewards/DesignCard.qml
  screens/rewards/EmblemCard.qml
  screens/rewards/RewardsPage.qml
  screens/rewards/StoreActionButton.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/rewards)
