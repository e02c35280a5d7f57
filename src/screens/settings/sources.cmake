# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/settings/config_list_page_state.cpp
  screens/settings/config_list_page_state.h
  screens/settings/category_list_model.cpp
  screens/settings/category_list_model.h
  screens/settings/custom_fields_page_state.cpp
  screens/settings/custom_fields_page_state.h
  screens/settings/settings_page_state.cpp
  screens/settings/settings_page_state.h
  screens/settings/trash_page_state.cpp
  screens/settings/trash_page_state.h
  screens/settings/settings_rows.cpp
  screens/settings/settings_rows.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/settings/CategoryEditDialog.qml
  screens/settings/CategoryRow.qml
  screens/settings/ChoiceDialog.qml
  screens/settings/ConfigListPage.qml
  screens/settings/CustomFieldsPage.qml
  screens/settings/ListOverlayPage.qml
  screens/settings/NameDialog.qml
  screens/settings/RowSwitch.qml
  screens/settings/SettingsIntro.qml
  screens/settings/SettingsPage.qml
  screens/settings/SettingsRow.qml
  screens/settings/SettingsRows.qml
  screens/settings/SettingsSection.qml
  screens/settings/TrashPage.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/settings)
