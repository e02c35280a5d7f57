/*
 * Cuts a text wherever digits and other characters meet: "12% von 3" gives "12", "% von " and "3".
 */
#include "controls/text_pieces.h"

namespace flirtdex {

QStringList textPieces(const QString& text)
{
    QStringList pieces;
    QString piece;
    bool digits = false;
    for (const QChar c : text) {
        // The first character never cuts, since piece is still empty.
        if (!piece.isEmpty() && c.isDigit() != digits) {
            pieces << piece;
            piece.clear();
        }
        digits = c.isDigit();
        piece += c;
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

} // namespace flirtdex
