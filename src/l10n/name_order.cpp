#include "l10n/name_order.h"

#include <QLocale>

namespace flirtdex::l10n {

QCollator nameCollator(const QString& language)
{
    QCollator collator(language == QStringLiteral("it") ? QLocale(QLocale::Italian, QLocale::Italy)
                                                        : QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

QString foldedForSearch(QStringView text)
{
    // Decomposed, every accent is a combining mark of its own after its
    // letter; dropping the marks leaves the bare letters. Case folding after
    // that also maps letters that have no lower-case pair in plain lowering.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            continue;
        folded.append(c);
    }
    return folded.toCaseFolded();
}

} // namespace flirtdex::l10n
