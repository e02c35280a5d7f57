# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/store/store_item_model.cpp
  screens/store/store_item_model.h
  screens/store/store_page_state.cpp
  screens/store/store_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/store/StorePage.qml
  screens/store/StoreActionButton.qml
  screens/store/StoreCard.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/store)
