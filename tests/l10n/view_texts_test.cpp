// Every text a view hands to qsTr() has its Italian: a German word left in the
// Italian window is a fault a person sees at once and no other test notices.
#include "l10n/dictionaries.h"
#include "l10n/localized_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace flirtdex::l10n {
namespace {

using namespace Qt::StringLiterals;

// A JavaScript string literal's body with its simple escapes resolved.
QString unescaped(const QString& body)
{
    QString text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != u'\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
        }
        const QChar next = body[++i];
        text += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return text;
}

// The string literals given to qsTr() in one QML text, escapes resolved.
QStringList translatedLiterals(const QString& source)
{
    static const QRegularExpression call(uR"re(qsTr\(\s*"((?:[^"\\]|\\.)*)"\s*[,)])re"_s);
    QStringList literals;
    for (const auto& match : call.globalMatch(source)) {
        literals << unescaped(match.captured(1));
    }
    return literals;
}

// The string literals given to the properties that the program's controls
// translate themselves (`label: "Status"` of a field, `title:` of a page or a
// dialog, the one-entry list of a form's `blankHints`, …), one per line as
// the views write them.
QStringList propertyLiterals(const QString& source)
{
    static const QRegularExpression assignment(
        uR"re((?m)^\s*(?:label|title|subtitle|detail|message|heading|caption|tip|emptyText|confirmLabel|text|blankHints):\s*\[?"((?:[^"\\]|\\.)*)"\]?\s*$)re"_s);
    QStringList literals;
    for (const auto& match : assignment.globalMatch(source))
        literals << unescaped(match.captured(1));
    return literals;
}

// The whole sentences in one C++ text of the view layer: string literals that
// begin with a capital letter and end with a full stop or "…". The state
// classes hand such messages to the views, which translate them.
QStringList sentenceLiterals(const QString& source)
{
    static const QRegularExpression literal(uR"re(u"([A-ZÄÖÜ](?:[^"\\]|\\.)* (?:[^"\\]|\\.)*(?:\.|…))"_s)re"_s);
    QStringList literals;
    for (const auto& match : literal.globalMatch(source))
        literals << unescaped(match.captured(1));
    return literals;
}

// The placeholders of a text ("%1", "%2", …), sorted, each as often as it
// occurs.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression mark(u"%\\d"_s);
    QStringList found;
    for (const auto& match : mark.globalMatch(text))
        found << match.captured(0);
    found.sort();
    return found;
}

// The string literals with placeholders in one C++ text ("%1 hinzufügen").
QStringList placeholderLiterals(const QString& source)
{
    static const QRegularExpression literal(uR"re(u"((?:[^"\\]|\\.)*%\d(?:[^"\\]|\\.)*)"_s)re"_s);
    QStringList literals;
    for (const auto& match : literal.globalMatch(source))
        literals << unescaped(match.captured(1));
    return literals;
}

// The Italian of a text with placeholders keeps every one of them: a lost
// "%2" drops a value from the window, a surplus one shows "%2" itself.
QString placeholderFault(const QString& german, const QString& italian)
{
    if (italian == german)
        return u"without Italian: "_s + german;
    if (placeholders(italian) != placeholders(german))
        return u"other placeholders: "_s + german + u" -> "_s + italian;
    return {};
}

// Texts that read the same in both languages.
bool sameInBothLanguages(const QString& text)
{
    static const QStringList same = {u"PIN"_s, u"Demo"_s, u"Backup"_s, u"Dashboard"_s, u"Flirtdex"_s,
                                     u"Timeline"_s, u"Match-Index"_s, u"Tag"_s, u"OK"_s, u"Kavalor Flirtdex"_s,
                                     u"Body Count: "_s, u"Download: "_s};
    static const QRegularExpression letter(u"\\p{L}"_s);
    return !text.contains(letter) || same.contains(text);
}

TEST(ViewTexts, ReaderFindsEveryTranslatedLiteral)
{
    const QString source = uR"qml(
        Text { text: qsTr("Personen") }
        Text { text: qsTr( "Sag \"Hallo\"" ) + qsTr(plain) }
        Text { text: qsTr("%1 von %2").arg(a).arg(b) }
        Text { text: qsTr("Zeile\\n\n") }
    )qml"_s;
    EXPECT_EQ(translatedLiterals(source),
              (QStringList{u"Personen"_s, u"Sag \"Hallo\""_s, u"%1 von %2"_s, u"Zeile\\n\n"_s}));
}

TEST(ViewTexts, ReaderFindsTheTextsOfTranslatingProperties)
{
    const QString source = uR"qml(
        LabeledChoice {
            label: "Person auswählen"
        }
        PageFrame {
            title: "Einstellungen"
            objectName: "settings"
            subtitle: condition ? "a" : "b"
        }
    )qml"_s;
    EXPECT_EQ(propertyLiterals(source), (QStringList{u"Person auswählen"_s, u"Einstellungen"_s}));
}

TEST(ViewTexts, ReaderFindsTheSentencesOfStateClasses)
{
    const QString source = uR"cpp(
        emit message(u"Profil gespeichert."_s);
        return _isNew ? u"Lege einen Kontakt an."_s : u"Download wird vorbereitet …"_s;
        const QString key = u"Status"_s + u" bis Level "_s + u"gespeichert."_s;
    )cpp"_s;
    EXPECT_EQ(sentenceLiterals(source), (QStringList{u"Profil gespeichert."_s, u"Lege einen Kontakt an."_s,
                                                     u"Download wird vorbereitet …"_s}));
}

// The sentences that the state classes of the screens and the window show,
// and the messages of the store and the update that reach them. The demo
// world's records (seed.cpp) are journal content, not texts of the program.
TEST(ViewTexts, EveryStateSentenceHasItsItalian)
{
    QStringList missing;
    int files = 0;
    for (const QString& folder : {u"/screens"_s, u"/shell"_s, u"/data"_s, u"/core"_s}) {
        QDirIterator it(QStringLiteral(FLIRTDEX_VIEW_SOURCE_DIR) + folder, {u"*.cpp"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (it.next().endsWith(u"/seed.cpp"_s))
                continue;
            QFile file(it.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            for (const QString& text : sentenceLiterals(QString::fromUtf8(file.readAll()))) {
                if (italianText(text) == text)
                    missing << it.fileInfo().fileName() + u": "_s + text;
            }
        }
    }
    ASSERT_GT(files, 0) << "no C++ file found";
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "without Italian:\n" << missing.join(u'\n').toStdString();
}

TEST(ViewTexts, ReaderFindsThePlaceholderSentences)
{
    const QString source = uR"cpp(
        return sentence(u"%1 hinzufügen"_s, {title});
        const QString plain = u"Platz "_s + QString::number(place);
        return u"%2 von %1"_s;
    )cpp"_s;
    EXPECT_EQ(placeholderLiterals(source), (QStringList{u"%1 hinzufügen"_s, u"%2 von %1"_s}));
    EXPECT_EQ(placeholders(u"%2 Jahre seit dem ersten Treffen mit %1"_s), (QStringList{u"%1"_s, u"%2"_s}));
    EXPECT_TRUE(placeholderFault(u"%1 von %2"_s, u"%1 di %2"_s).isEmpty());
    EXPECT_FALSE(placeholderFault(u"%1 von %2"_s, u"%1 di %1"_s).isEmpty());
    EXPECT_FALSE(placeholderFault(u"%1 von %2"_s, u"%1 von %2"_s).isEmpty());
}

// Every sentence with placeholders, in the dictionaries and in the view
// layer's C++ and QML, has an Italian form with the same placeholders.
TEST(ViewTexts, EveryPlaceholderSentenceHasItsItalianWithTheSamePlaceholders)
{
    QStringList faults;
    for (const auto& dictionary : {interfaceDictionary(), contentDictionary(), programDictionary()}) {
        for (const DictionaryEntry& entry : dictionary) {
            const QString german = QString::fromStdU16String(std::u16string(entry.german));
            const QString italian = QString::fromStdU16String(std::u16string(entry.italian));
            if (!placeholders(german).isEmpty() || !placeholders(italian).isEmpty()) {
                if (placeholders(italian) != placeholders(german))
                    faults << u"dictionary: "_s + german + u" -> "_s + italian;
            }
        }
    }
    int files = 0;
    QDirIterator it(QStringLiteral(FLIRTDEX_VIEW_SOURCE_DIR), {u"*.cpp"_s, u"*.qml"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The command line and the store's own records speak German only.
        if (path.contains(u"/cli/"_s) || path.endsWith(u"/seed.cpp"_s) || path.contains(u"/l10n/"_s))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString source = QString::fromUtf8(file.readAll());
        const QStringList texts = path.endsWith(u".qml"_s) ? translatedLiterals(source) : placeholderLiterals(source);
        for (const QString& text : texts) {
            if (placeholders(text).isEmpty())
                continue;
            QString letters = text;
            if (sameInBothLanguages(letters.remove(QRegularExpression(u"%\\d"_s))))
                continue;
            const QString fault = placeholderFault(text, italianText(text));
            if (!fault.isEmpty())
                faults << it.fileInfo().fileName() + u": "_s + fault;
        }
    }
    ASSERT_GT(files, 0) << "no source file found";
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(ViewTexts, EveryQmlLiteralHasItsItalian)
{
    QStringList missing;
    int files = 0;
    QDirIterator it(QStringLiteral(FLIRTDEX_VIEW_SOURCE_DIR), {u"*.qml"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        const QString source = QString::fromUtf8(file.readAll());
        for (const QString& text : translatedLiterals(source) + propertyLiterals(source)) {
            if (!sameInBothLanguages(text) && italianText(text) == text)
                missing << it.fileInfo().fileName() + u": "_s + text;
        }
    }
    ASSERT_GT(files, 0) << "no QML file found";
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "without Italian:\n" << missing.join(u'\n').toStdString();
}

} // namespace
} // namespace flirtdex::l10n
