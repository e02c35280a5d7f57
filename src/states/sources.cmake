# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  states/background_page_state.cpp
  states/background_page_state.h
  states/form_state.cpp
  states/latest_read.h
  states/form_state.h
  states/long_work.h
  states/page_state.cpp
  states/page_state.h
  states/privacy.cpp
  states/privacy.h
  states/row_list_model.cpp
  states/row_list_model.h
  states/store_action.h
  states/when_done.h
)
list(APPEND FLIRTDEX_VIEW_FOLDERS states)
