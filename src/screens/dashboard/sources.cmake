# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/dashboard/dashboard_state.cpp
  screens/dashboard/dashboard_state.h
  screens/dashboard/figure_rows.cpp
  screens/dashboard/figure_rows.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/dashboard/Dashboard.qml
  screens/dashboard/FigureLineRow.qml
  screens/dashboard/LineList.qml
  screens/dashboard/MetricTile.qml
  screens/dashboard/QuickCheckItem.qml
  screens/dashboard/ReminderRow.qml
  screens/dashboard/SectionCard.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/dashboard)
