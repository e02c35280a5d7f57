#include "controls/common.h"

#include "data/analyses/analysis_text.h"

#include <QGuiApplication>
#include <QSet>

#include <cmath>

namespace flirtdex {

using namespace Qt::StringLiterals;

QString Common::date(const QString& text)
{
    return datePart(text);
}

// The views and the analyses name a person by one rule, kept in the core.
QString Common::personLabel(const QVariantMap& person)
{
    return nameLabel(person.value(u"name"_s));
}

QString Common::personInitial(const QVariantMap& person)
{
    const QString label = personLabel(person);
    if (label == u"Ohne Namen"_s)
        return u"?"_s;
    return QString(label.at(0)).toUpper().left(1);
}

QString Common::fileSize(const QVariant& bytes)
{
    if (!bytes.isValid() || bytes.isNull() || bytes.toLongLong() <= 0)
        return u"Größe wird vom Server nicht angegeben"_s;
    const qint64 count = bytes.toLongLong();
    if (count >= 1048576)
        return QString::number(static_cast<double>(count) / 1048576.0, 'f', 1) + u" MB"_s;
    return QString::number(std::llround(static_cast<double>(count) / 1024.0)) + u" KB"_s;
}

QString Common::textFamily()
{
    return QGuiApplication::font().family();
}

QString Common::iconGlyph(const QString& name)
{
    // Variants the filled font draws under their own name.
    static const QSet<QString> ownGlyphs{u"people_outline"_s, u"person_outline"_s, u"lock_outline"_s,
                                          u"error_outline"_s, u"info_outline"_s, u"help_outline"_s,
                                          u"star_outline"_s, u"favorite_outline"_s};
    if (ownGlyphs.contains(name))
        return name;
    for (const QString& suffix : {u"_outlined"_s, u"_outline"_s, u"_rounded"_s}) {
        if (name.endsWith(suffix))
            return name.chopped(suffix.size());
    }
    return name;
}

bool Common::confirmsOnKey(int key, bool autoRepeat, bool focusInMultiLineEditor, bool hasConfirm)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    return !autoRepeat && !focusInMultiLineEditor && hasConfirm;
}

} // namespace flirtdex

namespace flirtdex {

bool Common::isMultiLineEditor(QObject* item)
{
    return item != nullptr && item->inherits("QQuickTextEdit");
}

} // namespace flirtdex
