# Files of the core library in this folder (paths relative to src).
list(APPEND FLIRTDEX_CORE_SOURCES
  l10n/dictionaries.h
  l10n/dictionary_content.cpp
  l10n/dictionary_interface.cpp
  l10n/dictionary_program.cpp
  l10n/localized_text.cpp
  l10n/localized_text.h
  l10n/name_order.cpp
  l10n/name_order.h
  l10n/sentence.cpp
  l10n/sentence.h
  l10n/translator.cpp
  l10n/translator.h
)
