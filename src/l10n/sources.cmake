# Files of the core library in this folder (paths relative to src).
list(APPEND FLIRTDEX_CORE_SOURCES
  l10n/dictionaries.h
  l10n/dictionary_additional.cpp
  l10n/dictionary_primary.cpp
  l10n/dictionary_secondary.cpp
  l10n/localized_text.cpp
  l10n/localized_text.h
  l10n/name_order.cpp
  l10n/name_order.h
  l10n/translator.cpp
  l10n/translator.h
)
