#pragma once

#include "data/app_database.h"

#include <QString>

namespace flirtdex {

// One person's profile as a printable PDF (A4): the picture, status, place,
// score, the ratings, the notes and the timeline. The texts are the
// program's German ones. Written through a temporary file that replaces the
// target only when complete. Throws StoreError. GUI thread (it reads the store).
void writeProfilePdf(AppDatabase& database, const QString& personId, const QString& path);

} // namespace flirtdex
