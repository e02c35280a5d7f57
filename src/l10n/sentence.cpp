#include "l10n/sentence.h"

namespace flirtdex {

QString Sentence::german() const
{
    return filledLine({part()});
}

QVariant Sentence::part() const
{
    return sentence(text, values);
}

QVariant sentence(const QString& text, const QStringList& values)
{
    QVariantList list{text};
    for (const QString& value : values)
        list << value;
    return list;
}

QString filledLine(const QVariantList& parts, const std::function<QString(const QString&)>& translate)
{
    const auto translated = [&](const QString& text) { return translate ? translate(text) : text; };
    QString line;
    for (const QVariant& part : parts) {
        if (part.typeId() != QMetaType::QVariantList) {
            line += translated(part.toString());
            continue;
        }
        const QVariantList list = part.toList();
        QString filled = translated(list.value(0).toString());
        for (qsizetype i = 1; i < list.size(); ++i)
            filled = filled.arg(translated(list.at(i).toString()));
        line += filled;
    }
    return line;
}

} // namespace flirtdex
