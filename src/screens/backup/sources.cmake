# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/backup/backup_page_state.cpp
  screens/backup/backup_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/backup/BackupCard.qml
  screens/backup/BackupConfirmDialog.qml
  screens/backup/BackupPage.qml
  screens/backup/BackupSecretDialog.qml
  screens/backup/ContactImportDialog.qml
  screens/backup/ProfilePdfDialog.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/backup)
