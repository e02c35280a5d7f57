/*
 * Builds a display line from nested lists of a text and its values. filledLine joins the parts in
 * order without a separator, and filledPart fills each one recursively; Sentence::german takes the
 * same path without a translation.
 */
#include "l10n/sentence.h"

namespace flirtdex {

QString Sentence::german() const
{
    return filledLine({part()});
}

QVariant Sentence::part() const
{
    return QVariantList{text} + values;
}

QVariant sentence(const QString& text, const QStringList& values)
{
    QVariantList list{text};
    for (const QString& value : values)
        list << value;
    return list;
}

QStringList germanTexts(const QList<Sentence>& sentences)
{
    QStringList texts;
    for (const Sentence& sentence : sentences)
        texts << sentence.german();
    return texts;
}

namespace {

QString filledPart(const QVariant& part, const std::function<QString(const QString&)>& translate)
{
    const auto translated = [&](const QString& text) { return translate ? translate(text) : text; };
    if (part.typeId() != QMetaType::QVariantList)
        return translated(part.toString());
    const QVariantList list = part.toList();
    // value(0) turns an empty list into an empty text instead of reading out of range.
    QString filled = translated(list.value(0).toString());
    // Each arg call fills the lowest-numbered placeholder left: "%2 vor %1" with A and B becomes
    // "%2 vor A", then "B vor A".
    for (qsizetype i = 1; i < list.size(); ++i)
        filled = filled.arg(filledPart(list.at(i), translate));
    return filled;
}

} // namespace

QString filledLine(const QVariantList& parts, const std::function<QString(const QString&)>& translate)
{
    QString line;
    for (const QVariant& part : parts)
        line += filledPart(part, translate);
    return line;
}

} // namespace flirtdex
