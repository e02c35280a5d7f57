# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/people/avatar_image.cpp
  screens/people/avatar_image.h
  screens/people/filter_sheet_state.cpp
  screens/people/filter_sheet_state.h
  screens/people/last_contact.cpp
  screens/people/last_contact.h
  screens/people/people_page_state.cpp
  screens/people/people_page_state.h
  screens/people/person_filter.cpp
  screens/people/person_filter.h
  screens/people/person_list_model.cpp
  screens/people/person_list_model.h
  screens/people/search_result_model.cpp
  screens/people/search_result_model.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/people/FilterSheet.qml
  screens/people/PeoplePage.qml
  screens/people/PeopleSheet.qml
  screens/people/PeopleToolRow.qml
  screens/people/PersonRow.qml
  screens/people/RowIconButton.qml
  screens/people/SaveFilterDialog.qml
  screens/people/SavedFiltersSheet.qml
  screens/people/SearchResultRow.qml
  screens/people/TrashPersonDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/people)
