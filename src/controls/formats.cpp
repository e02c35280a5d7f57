#include "controls/formats.h"

#include "data/analyses/analysis_text.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

QString Formats::date(const QString& text)
{
    return datePart(text);
}

// The views and the analyses name a person by one rule, kept in the core.
QString Formats::personLabel(const QVariantMap& person)
{
    return nameLabel(person.value(u"name"_s));
}

QString Formats::personInitial(const QVariantMap& person)
{
    const QString label = personLabel(person);
    if (label == u"Ohne Namen"_s)
        return u"?"_s;
    // The first whole character as a reader sees it: an emoji is two UTF-16
    // units, a flag or a skin tone more, and half of one draws as "�".
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, label);
    const qsizetype end = graphemes.toNextBoundary();
    return label.first(end > 0 ? end : 1).toUpper();
}

QString Formats::fileSize(const QVariant& bytes)
{
    if (!bytes.isValid() || bytes.isNull() || bytes.toLongLong() <= 0)
        return u"Größe wird vom Server nicht angegeben"_s;
    const qint64 count = bytes.toLongLong();
    if (count >= 1048576)
        return QString::number(static_cast<double>(count) / 1048576.0, 'f', 1) + u" MB"_s;
    return QString::number(std::llround(static_cast<double>(count) / 1024.0)) + u" KB"_s;
}

} // namespace flirtdex
