# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/person_editor/person_editor_state.cpp
  screens/person_editor/person_editor_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/person_editor/PersonEditorDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/person_editor)
