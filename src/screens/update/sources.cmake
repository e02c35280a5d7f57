# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/update/update_flow_state.cpp
  screens/update/update_flow_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/update/UpdateDialogs.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/update)
