// The two dictionaries: every fixed row present with its exact text and in its
// place, the Italian texts complete, and the store's own names covered.
#include "l10n/dictionaries.h"
#include "l10n/localized_text.h"
#include "support/world.h"
#include "translation_rows.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <string>

namespace flirtdex::l10n {
namespace {

using namespace Qt::StringLiterals;

// Turns a dictionary's UTF-16 view into a QString for comparing, collecting and trimming.
QString text(std::u16string_view view)
{
    // The length is passed along because a string view promises no terminating null; without it
    // fromUtf16 would read on until it met one.
    return QString::fromUtf16(view.data(), qsizetype(view.size()));
}

// Both overloads give std::string, which gtest prints as readable text when an expectation fails.
// The overload for views goes through text(), so dictionary rows and QString results end in the
// same form and can be compared directly.
std::string utf8(std::u16string_view view)
{
    return text(view).toStdString();
}

std::string utf8(const QString& value)
{
    return value.toStdString();
}

// Position counts here, not just presence: swapping two rows fails although every text is still
// there. The messages count from 1, so index 0 is reported as row 1.
TEST(PrimaryDictionary, HoldsEveryRowInOrder)
{
    const auto dictionary = interfaceDictionary();
    // Fatal on purpose: the loop indexes both tables with the same i, so a difference in length
    // has to stop the test before it reads past the shorter one.
    ASSERT_EQ(dictionary.size(), test::interfaceRows.size());
    for (size_t i = 0; i < dictionary.size(); ++i) {
        EXPECT_EQ(utf8(dictionary[i].german), utf8(test::interfaceRows[i].german)) << "row " << i + 1;
        EXPECT_EQ(utf8(dictionary[i].italian), utf8(test::interfaceRows[i].italian)) << "row " << i + 1;
    }
}

TEST(SecondaryDictionary, HoldsTheCatalogueNamesAndTheInterfaceKeysInOrder)
{
    const auto dictionary = contentDictionary();
    // The size guards the fixed offsets used below. Adding or removing a row means changing this
    // number as well.
    ASSERT_EQ(dictionary.size(), 300u);
    for (size_t i = 0; i < test::contentCatalogueRows.size(); ++i) {
        EXPECT_EQ(utf8(dictionary[i].german), utf8(test::contentCatalogueRows[i].german)) << "row " << i + 1;
        EXPECT_EQ(utf8(dictionary[i].italian), utf8(test::contentCatalogueRows[i].italian)) << "row " << i + 1;
    }
    // The interface keys start at index 96, which is row 97, right after the questionnaire. Their
    // German text alone is compared here, since the expected table holds no Italian for them.
    for (size_t i = 0; i < test::contentInterfaceKeys.size(); ++i)
        EXPECT_EQ(utf8(dictionary[96 + i].german), utf8(test::contentInterfaceKeys[i])) << "row " << 97 + i;
    // These rows are found by their German key, so their place is free while their Italian text is
    // fixed. The fatal check on end() comes first because the next line dereferences the iterator.
    for (const DictionaryEntry& fixed : test::contentFixedRows) {
        const auto row = std::find_if(dictionary.begin(), dictionary.end(),
                                      [&](const DictionaryEntry& entry) { return entry.german == fixed.german; });
        ASSERT_NE(row, dictionary.end()) << utf8(fixed.german);
        EXPECT_EQ(utf8(row->italian), utf8(fixed.italian));
    }
}

// Rows 47 to 96 are the questionnaire exactly as a new database stores it.
TEST(SecondaryDictionary, CoversTheInterviewQuestionsInCatalogueOrder)
{
    flirtdex::test::World world;
    Rows questions = world.db().table(u"interview_questions"_s);
    // Sorted by the stored position, so the comparison does not depend on the order in which
    // table() returns the rows.
    std::sort(questions.begin(), questions.end(), [](const Row& a, const Row& b) {
        return a.value(u"position"_s).toInt() < b.value(u"position"_s).toInt();
    });
    // With 50 questions the loop covers indexes 46 to 95, so the last one is row 96 and the
    // interface keys follow directly. A question added to the database needs a dictionary row at
    // the same place, which moves everything behind it.
    ASSERT_EQ(questions.size(), 50);
    const auto dictionary = contentDictionary();
    for (qsizetype i = 0; i < questions.size(); ++i)
        EXPECT_EQ(utf8(dictionary[size_t(46 + i)].german), utf8(questions[i].value(u"question"_s).toString()))
            << "row " << 47 + i;
}

// Every name a new database or the demo world brings with it is shown in Italian.
TEST(SecondaryDictionary, CoversTheDefaultData)
{
    flirtdex::test::World world;
    const QString tables[] = {u"rating_categories"_s, u"statuses"_s, u"event_types"_s, u"flirtdex_categories"_s,
                              u"tags"_s};
    // The names are read once with demo mode off and once with it on, because the two can bring
    // different rows. A failure in the second pass is marked "demo".
    for (const bool demo : {false, true}) {
        world.db().useDemoMode(demo);
        for (const QString& table : tables) {
            for (const Row& row : world.db().table(table)) {
                const QString name = row.value(u"name"_s).toString();
                // A text that no rule or entry matches comes back unchanged, so a difference is
                // the sign of a translation. A default name spelled alike in both languages would
                // therefore fail here.
                EXPECT_NE(localizedText(name, languageItalian), name)
                    << (demo ? "demo " : "") << utf8(table) << ": " << utf8(name);
            }
        }
    }
    // The loop above ends with demo mode on, so it is switched off before the questions'
    // categories are read.
    world.db().useDemoMode(false);
    for (const Row& row : world.db().table(u"interview_questions"_s)) {
        const QString category = row.value(u"category"_s).toString();
        EXPECT_NE(localizedText(category, languageItalian), category) << utf8(category);
    }
}

TEST(Dictionaries, HaveUniqueKeysAndShareExactlySixWithPrimaryWinning)
{
    // A set keeps one copy of equal keys, so it ends up smaller than the dictionary as soon as a
    // key occurs twice.
    QSet<QString> interfaceKeys;
    for (const DictionaryEntry& entry : interfaceDictionary())
        interfaceKeys.insert(text(entry.german));
    EXPECT_EQ(interfaceKeys.size(), qsizetype(interfaceDictionary().size())) << "duplicate key in the interface dictionary";

    QSet<QString> contentKeys;
    QStringList shared;
    for (const DictionaryEntry& entry : contentDictionary()) {
        contentKeys.insert(text(entry.german));
        // Shared keys are gathered in the order of the content dictionary, so the expected list
        // has to follow that order too. Moving one of the six rows past another fails the test
        // even if the set of shared keys is the same.
        if (interfaceKeys.contains(text(entry.german)))
            shared.append(text(entry.german));
    }
    EXPECT_EQ(contentKeys.size(), qsizetype(contentDictionary().size())) << "duplicate key in the content dictionary";
    const QStringList expectedShared{u"Filter anwenden"_s,    u"Filter speichern"_s, u"Ereignis löschen?"_s,
                                     u"Update jetzt installieren?"_s, u"Ziel erstellen"_s, u"Ereignis bearbeiten"_s};
    // Joined into one string, the lists are compared in one step and a failure shows both of them
    // whole.
    EXPECT_EQ(utf8(shared.join(u" | "_s)), utf8(expectedShared.join(u" | "_s)));
}

// Each row reaches the screen: through the hash tables, with the interface
// dictionary answering for the shared keys.
TEST(Dictionaries, AnswerEveryRowThroughTheLookup)
{
    // Filled during the first loop and needed by the second, so the interface dictionary has to be
    // walked first.
    QSet<QString> interfaceKeys;
    for (const DictionaryEntry& entry : interfaceDictionary()) {
        interfaceKeys.insert(text(entry.german));
        EXPECT_EQ(utf8(localizedText(text(entry.german), languageItalian)), utf8(entry.italian));
        // The UTF-8 path must return real text for each entry, even one whose Italian equals its
        // German: a null result would convert to an empty string and fail.
        EXPECT_EQ(utf8(italianTextFromUtf8(utf8(entry.german))), utf8(entry.italian));
    }
    for (const DictionaryEntry& entry : contentDictionary()) {
        // A shared key is answered with the interface dictionary's text, which the first loop has
        // already checked. Comparing it with the content row would fail wherever the two
        // translations differ.
        if (interfaceKeys.contains(text(entry.german)))
            continue;
        EXPECT_EQ(utf8(localizedText(text(entry.german), languageItalian)), utf8(entry.italian));
        EXPECT_EQ(utf8(italianTextFromUtf8(utf8(entry.german))), utf8(entry.italian));
    }
}

// A row left in German, cut short or with other punctuation than its key is a
// translation fault, whoever wrote it.
TEST(Dictionaries, ItalianTextsAreCompleteAndKeepTheShapeOfTheirKeys)
{
    // Names and words that are rightly the same in Italian. A new entry of that kind has to be
    // added here, or the check for untranslated rows rejects it.
    const QSet<QString> sameInBothLanguages{u"Flirtdex"_s, u"PIN"_s, u"Italiano"_s};
    for (const auto dictionary : {interfaceDictionary(), contentDictionary()}) {
        for (const DictionaryEntry& entry : dictionary) {
            const QString german = text(entry.german);
            const QString italian = text(entry.italian);
            SCOPED_TRACE(utf8(german));
            EXPECT_FALSE(italian.trimmed().isEmpty());
            EXPECT_EQ(italian.trimmed(), italian);
            if (!sameInBothLanguages.contains(german)) {
                EXPECT_NE(italian, german);
            }
            // Both sides must agree on each ending, so a lost mark fails as well as an added one.
            // If a key ends in "?" and its translation in ".", two checks fail: the one for "?"
            // and the one for ".".
            for (const QString& ending : {u"."_s, u"?"_s, u" …"_s, u" *"_s, u")"_s})
                EXPECT_EQ(german.endsWith(ending), italian.endsWith(ending)) << "ending " << utf8(ending);
            // Line breaks are compared by number, not by place, since a translated line may break
            // at another word.
            EXPECT_EQ(german.count(u'\n'), italian.count(u'\n'));
        }
    }
}

} // namespace
} // namespace flirtdex::l10n
