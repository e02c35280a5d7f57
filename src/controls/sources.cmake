# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  controls/accessible_press.cpp
  controls/accessible_press.h
  controls/background_page_state.cpp
  controls/background_page_state.h
  controls/common.cpp
  controls/common.h
  controls/emoji_images.cpp
  controls/emoji_images.h
  controls/form_state.cpp
  controls/form_state.h
  controls/latest_read.h
  controls/long_work.h
  controls/page_state.cpp
  controls/page_state.h
  controls/picture_images.cpp
  controls/picture_images.h
  controls/privacy.cpp
  controls/privacy.h
  controls/row_list_model.cpp
  controls/row_list_model.h
  controls/store_action.h
  controls/when_done.h
)
list(APPEND FLIRTDEX_VIEW_QML
  controls/AppDialog.qml
  controls/ButtonFill.qml
  controls/DeleteConfirmDialog.qml
  controls/DialogLoader.qml
  controls/DialogConfirmButton.qml
  controls/Emoji.qml
  controls/EmojiText.qml
  controls/EmptyView.qml
  controls/FieldBackground.qml
  controls/FieldHint.qml
  controls/FieldLabel.qml
  controls/FilledButton.qml
  controls/FocusRing.qml
  controls/Icon.qml
  controls/IconTextButton.qml
  controls/IconTip.qml
  controls/LabeledArea.qml
  controls/LabeledChoice.qml
  controls/LabeledField.qml
  controls/MessageDialog.qml
  controls/OutlinedButton.qml
  controls/OverlayFrame.qml
  controls/PageFrame.qml
  controls/PageScroller.qml
  controls/Scrolling.qml
  controls/ShortMessage.qml
  controls/TextButton.qml
  controls/ToggleSwitch.qml
  controls/Translated.qml
)
set_source_files_properties(controls/Scrolling.qml controls/Translated.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND FLIRTDEX_VIEW_FOLDERS controls)
