/*
 * Checks the update flow without a window or a server: offers, answers, progress reports and
 * install information are put in by hand, and the texts and numbers derived from them are read
 * back. Each offer sets the version and size that later answers and reports build on, so a test
 * makes the offer first. Answers reach the store as settings or ask for the download by signal.
 * The fixture opens the store before the tests run, and the flow works on that same store.
 */
#include "data/store/settings_keys.h"
#include "support/world.h"
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/update/update_flow_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class UpdateFlow : public ::testing::Test {
protected:
    UpdateFlow() : flow(world.db(), AppUpdater::Settings{})
    {
        EXPECT_TRUE(test::waitFor(world.db().openAsync()));
    }

    // Builds an offer with optional parts. Without a version it carries a token instead, which
    // then identifies the update.
    static UpdateCheck check(std::optional<QString> version, std::optional<qint64> size, bool dated)
    {
        UpdateCheck c;
        c.available = true;
        c.message = u"Eine neue Version ist verfügbar."_s;
        c.version = version;
        c.size = size;
        if (dated)
            c.publishedAt = QDateTime(QDate(2024, 6, 2), QTime(9, 15));
        if (!version)
            c.token = u"content:abc"_s;
        return c;
    }

    // Declared before the flow, which takes a reference to this world's store in the constructor.
    test::World world;
    UpdateFlowState flow;
};

TEST_F(UpdateFlow, OfferTextsWithAndWithoutVersionDateAndSize)
{
    // 12884902 / 1048576 is about 12.29, shown as 12.3 MB.
    flow.offer(check(u"0.9.4"_s, 12884902, true), true);
    // The title keeps its placeholder and the version comes separately, so the whole sentence can
    // be translated before the version is filled in, as the Italian line shows.
    EXPECT_EQ(flow.offerTitle(), u"Version %1 verfügbar"_s);
    EXPECT_EQ(flow.offerVersion(), u"0.9.4"_s);
    EXPECT_EQ(l10n::italianText(flow.offerTitle()).arg(flow.offerVersion()), u"Versione 0.9.4 disponibile"_s);
    EXPECT_EQ(filledLine(flow.offerParts()),
              u"Eine neue Version ist verfügbar.\n\nDownload: 12.3 MB\nVeröffentlicht: 2024-06-02\n\n"
              u"Deine Daten in portable_data bleiben beim Update erhalten."_s);
    // A second offer replaces the first completely: no version in the title, no date line, and a
    // sentence in place of the size.
    flow.offer(check(std::nullopt, std::nullopt, false), false);
    EXPECT_EQ(flow.offerTitle(), u"Update verfügbar"_s);
    EXPECT_EQ(filledLine(flow.offerParts()),
              u"Eine neue Version ist verfügbar.\n\nDownload: Größe wird vom Server nicht angegeben\n\n"
              u"Deine Daten in portable_data bleiben beim Update erhalten."_s);
}

TEST_F(UpdateFlow, AnswersAreStoredAsSettings)
{
    // Without a version, skipping has to store the token, or this update could not be recognised
    // again.
    flow.offer(check(std::nullopt, 10, false), true);
    flow.answerOffer(u"skip"_s);
    EXPECT_EQ(world.db().setting(keys::skippedUpdateId), u"content:abc"_s);
    flow.answerOffer(u"later"_s);
    // "later" must not touch the switch; only the "disable" answer below sets it.
    EXPECT_FALSE(world.db().valueOf(config::updatePopupsDisabled));
    flow.answerOffer(u"disable"_s);
    EXPECT_TRUE(world.db().valueOf(config::updatePopupsDisabled));
    QSignalSpy download(&flow, &UpdateFlowState::downloadRequested);
    flow.answerOffer(u"install"_s);
    EXPECT_EQ(download.count(), 1);
    EXPECT_EQ(flow.status(), u"Download wird vorbereitet …"_s);
}

TEST_F(UpdateFlow, ProgressAndSizesFollowTheReports)
{
    flow.offer(check(u"0.9.4"_s, 2097152, false), true);
    flow.answerOffer(u"install"_s);
    EXPECT_DOUBLE_EQ(flow.progress(), 0.0);
    EXPECT_EQ(flow.sizesLine(), u"Größe wird vom Server nicht angegeben von 2.0 MB"_s);
    // The report has no total, so the offered size serves: 1048576 / 2097152 = 0.5.
    flow.reportProgress({u"Update wird heruntergeladen …"_s, 1048576, std::nullopt});
    EXPECT_DOUBLE_EQ(flow.progress(), 0.5);
    EXPECT_EQ(flow.sizesLine(), u"1.0 MB von 2.0 MB"_s);
    // Against the offered 2097152 bytes this would be 2.0, but the progress must come out as 1.0.
    flow.reportProgress({u"Update wird heruntergeladen …"_s, 4194304, 4194304});
    EXPECT_DOUBLE_EQ(flow.progress(), 1.0);
    EXPECT_EQ(filledLine(flow.statusParts()), u"Update wird heruntergeladen …"_s);
    EXPECT_FALSE(flow.failed());
    flow.reportFailure(u"Der Download ist unvollständig."_s);
    EXPECT_DOUBLE_EQ(flow.progress(), 0.0);
    EXPECT_TRUE(flow.failed());
    // Prefix and reason stay separate parts instead of one joined text.
    EXPECT_EQ(flow.statusParts(), (QVariantList{u"Update fehlgeschlagen: "_s, u"Der Download ist unvollständig."_s}));

    // A new offer after the failure, now without any size: progress turns negative until a total
    // is known.
    flow.offer(check(u"0.9.4"_s, std::nullopt, false), true);
    flow.answerOffer(u"install"_s);
    EXPECT_LT(flow.progress(), 0.0);  // a running bar
    flow.reportProgress({u"Update wird heruntergeladen …"_s, 2048, std::nullopt});
    EXPECT_EQ(flow.sizesLine(), u"2 KB geladen"_s);
}

TEST_F(UpdateFlow, ConfirmationSentencesFollowTheSchemaVersions)
{
    // The first number is the schema version of the present database, the second that of the
    // package, if it names one.
    flow.setInstallInfo({13, std::nullopt});
    EXPECT_EQ(flow.schemaSentence(), u"Für dieses Update liegen keine Datenbankinformationen vor. Deine portable_data "
                                     u"bleibt vom Updater unverändert."_s);
    flow.setInstallInfo({13, 13});
    EXPECT_FALSE(flow.schemaRises());
    EXPECT_EQ(flow.schemaSentence(), u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 13."_s);
    flow.setInstallInfo({13, 14});
    EXPECT_TRUE(flow.schemaRises());
    // The copy is preselected when the version rises, without any input from the user.
    EXPECT_TRUE(flow.desktopCopy());
    EXPECT_EQ(flow.schemaSentence(), u"Datenbankanpassung erkannt: Version 13 wird auf Version 14 erweitert. "
                                     u"Bestehende Einträge bleiben erhalten."_s);
}

} // namespace
} // namespace flirtdex
