# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  controls/accessible_press.cpp
  controls/accessible_press.h
  controls/date_picker_state.cpp
  controls/date_picker_state.h
  controls/formats.cpp
  controls/formats.h
  controls/emoji_images.cpp
  controls/emoji_images.h
  controls/flirtdex_app.cpp
  controls/flirtdex_app.h
  controls/picture_images.cpp
  controls/picture_images.h
  controls/tag_choice.cpp
  controls/tag_choice.h
  controls/text_pieces.cpp
  controls/text_pieces.h
  controls/theme.cpp
  controls/theme.h
)
list(APPEND FLIRTDEX_VIEW_QML
  controls/AnimatedEmblem.qml
  controls/AppDialog.qml
  controls/ButtonFill.qml
  controls/DatePickerDialog.qml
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
  controls/TagChips.qml
  controls/TextButton.qml
  controls/ToggleSwitch.qml
  controls/Translated.qml
)
set_source_files_properties(controls/Scrolling.qml controls/Translated.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND FLIRTDEX_VIEW_FOLDERS controls)
