# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/timeline/timeline_detail_state.cpp
  screens/timeline/timeline_detail_state.h
  screens/timeline/timeline_list_model.cpp
  screens/timeline/timeline_list_model.h
  screens/timeline/timeline_page_state.cpp
  screens/timeline/timeline_page_state.h
  screens/timeline/timeline_rules.cpp
  screens/timeline/timeline_rules.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/timeline/TimelineDetailChip.qml
  screens/timeline/TimelineDetailPage.qml
  screens/timeline/TimelineEventCard.qml
  screens/timeline/TimelineFilterCard.qml
  screens/timeline/TimelineFilterChip.qml
  screens/timeline/TimelineMeta.qml
  screens/timeline/TimelinePage.qml
  screens/timeline/TimelineRow.qml
  screens/timeline/TimelineTagChip.qml
  screens/timeline/TimelineYearHeader.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/timeline)
