// The translator as the application uses it: installed on the application
// object, asked through QCoreApplication::translate() as qsTr() does.
#include "l10n/localized_text.h"
#include "l10n/translator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace flirtdex::l10n {
namespace {

using namespace Qt::StringLiterals;

// Each test runs on a fresh fixture, so the translator starts in German and a language set in one
// test does not reach the next. Installing it sends QCoreApplication::translate() through this
// object, which is why the tests ask the application and not the translator.
class InstalledTranslator : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QCoreApplication::installTranslator(&translator)); }
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    Translator translator;
};

TEST_F(InstalledTranslator, SwitchesWithTheLanguage)
{
    EXPECT_EQ(QCoreApplication::translate("any", "Einstellungen"), u"Einstellungen"_s);
    translator.setAppLanguage(languageItalian);
    EXPECT_EQ(QCoreApplication::translate("any", "Einstellungen"), u"Impostazioni"_s);
    translator.setAppLanguage(languageGerman);
    EXPECT_EQ(QCoreApplication::translate("any", "Einstellungen"), u"Einstellungen"_s);
}

TEST_F(InstalledTranslator, AnswersByTheGermanTextAlone)
{
    translator.setAppLanguage(languageItalian);
    EXPECT_EQ(QCoreApplication::translate("PeoplePage", "Personen"), u"Persone"_s);
    EXPECT_EQ(QCoreApplication::translate("Main", "Personen", "navigation"), u"Persone"_s);
    EXPECT_EQ(QCoreApplication::translate("", "Dein Überblick"), u"La tua panoramica"_s);
    // The word changes and the number in the same text is carried over as it stands.
    EXPECT_EQ(QCoreApplication::translate("any", "Score 7.5"), u"Punteggio 7.5"_s);
    EXPECT_EQ(QCoreApplication::translate("any", "Unbekannter Text"), u"Unbekannter Text"_s);
    // The text stays German even in Italian; translate() itself puts the 3 in place of %n.
    EXPECT_EQ(QCoreApplication::translate("any", "%n Personen", nullptr, 3), u"3 Personen"_s);
}

TEST_F(InstalledTranslator, LooksNothingUpInGerman)
{
    // The count is compared with its own earlier value, so lookups made before this test do not
    // matter.
    const quint64 before = lookupCount();
    EXPECT_EQ(QCoreApplication::translate("any", "Personen"), u"Personen"_s);
    EXPECT_EQ(lookupCount(), before);
    translator.setAppLanguage(languageItalian);
    EXPECT_EQ(QCoreApplication::translate("any", "Personen"), u"Persone"_s);
    EXPECT_GT(lookupCount(), before);
}

// Qt's own file dialog asks in English; the window shows its texts in the
// chosen language like every other.
TEST_F(InstalledTranslator, AnswersQtsOwnDialogTextsInBothLanguages)
{
    EXPECT_EQ(QCoreApplication::translate("FileDialog", "File name"), u"Dateiname"_s);
    translator.setAppLanguage(languageItalian);
    EXPECT_EQ(QCoreApplication::translate("FileDialog", "File name"), u"Nome file"_s);
    EXPECT_EQ(QCoreApplication::translate("FileDialog", "Filter"), u"Filtri"_s);
}

TEST_F(InstalledTranslator, OnlyExactlyItSwitchesToItalian)
{
    // Wrong case, a trailing blank, another language and an empty string all leave the German text
    // in place.
    for (const QString& language : {u"IT"_s, u"it "_s, u"de"_s, u""_s}) {
        translator.setAppLanguage(language);
        EXPECT_EQ(QCoreApplication::translate("any", "Suche"), u"Suche"_s) << language.toStdString();
    }
}

TEST(Translator, ReportsRealChangesOnlyAndIsNeverEmpty)
{
    Translator translator;
    QSignalSpy changed(&translator, &Translator::appLanguageChanged);
    EXPECT_EQ(translator.appLanguage(), languageGerman);
    translator.setAppLanguage(languageGerman);
    translator.setAppLanguage(languageItalian);
    translator.setAppLanguage(languageItalian);
    // German to German is no change, German to Italian is one, and Italian again is none: three
    // calls, one signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(translator.appLanguage(), languageItalian);
    // Qt's installTranslator() returns false for a translator that calls itself empty, and the
    // fixture's SetUp() asserts that it returns true.
    EXPECT_FALSE(translator.isEmpty());
}

} // namespace
} // namespace flirtdex::l10n
