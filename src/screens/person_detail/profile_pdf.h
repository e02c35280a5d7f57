#pragma once

#include "data/app_database.h"

#include <QString>
#include <QStringList>

namespace flirtdex {

// One person's profile as a printable PDF (A4): the picture, status, place,
// score, the ratings, the notes and the timeline. The texts are the
// program's German ones. Written through a temporary file that replaces the
// target only when complete. Throws StoreError. GUI thread (it reads the store).
void writeProfilePdf(AppDatabase& database, const QString& personId, const QString& path);

// The file name the save dialog suggests for a person's profile: the name
// with every character that is no letter or digit as "_", and ".pdf"
// ("profil.pdf" for a person without a name).
[[nodiscard]] QString profilePdfName(const QString& personName);
// The save dialog's filter for it.
[[nodiscard]] QStringList profilePdfFilters();

} // namespace flirtdex
