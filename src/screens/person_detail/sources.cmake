# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/person_detail/custom_fields_state.cpp
  screens/person_detail/custom_fields_state.h
  screens/person_detail/event_dialog_state.cpp
  screens/person_detail/event_dialog_state.h
  screens/person_detail/person_detail_state.cpp
  screens/person_detail/person_detail_state.h
  screens/person_detail/profile_pdf.cpp
  screens/person_detail/profile_pdf.h
  screens/person_detail/person_notes_state.cpp
  screens/person_detail/person_notes_state.h
  screens/person_detail/person_tab_state.cpp
  screens/person_detail/person_tab_state.h
  screens/person_detail/person_timeline_state.cpp
  screens/person_detail/person_timeline_state.h
  screens/person_detail/ratings_tab_state.cpp
  screens/person_detail/ratings_tab_state.h
  screens/person_detail/tag_dialog_state.cpp
  screens/person_detail/tag_dialog_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/person_detail/CustomFieldEditor.qml
  screens/person_detail/DetailCard.qml
  screens/person_detail/EventDialog.qml
  screens/person_detail/InfoRow.qml
  screens/person_detail/NegativeEventsTab.qml
  screens/person_detail/PersonDetail.qml
  screens/person_detail/PersonNoteDialog.qml
  screens/person_detail/PersonNotesTab.qml
  screens/person_detail/PersonOverviewTab.qml
  screens/person_detail/PersonRatingsTab.qml
  screens/person_detail/PersonTimelineTab.qml
  screens/person_detail/PersonalInsidersTab.qml
  screens/person_detail/TagDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/person_detail)
