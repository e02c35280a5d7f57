// The printable profile, opened by poppler's tools.
#include "data/records/records.h"
#include "screens/person_detail/profile_pdf.h"
#include "support/world.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Checks the printable profile from the outside: a person with a rating, an event and a picture is
// written to a PDF, which two command-line tools then read back. One tool gives the page's text,
// searched for the expected strings; the other draws the page as an image, searched for the
// picture's colour. A tool that hangs or exits with an error is recorded as a failure, but the
// test goes on with whatever output there is.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ProfilePdf, HoldsThePictureTheScoresAndTheTimeline)
{
    test::World world;
    AppDatabase& db = world.db();
    db.savePerson({{u"name"_s, u"Jörg <Weiß>"_s}, {u"location"_s, u"Köln"_s}, {u"notes"_s, u"Mag Jazz"_s}});
    const QString id = db.persons().first().value(u"id"_s).toString();
    // The only rating given, so the overall score below equals it: 8 gives both "8.0 / 10" and
    // "Gesamtbewertung: 8.0".
    db.saveRating(id, db.ratingsFor(id).first().value(u"id"_s).toString(), 8);
    db.addEvent({id, {}, u"Konzert im Park"_s, u"Großer Spaß"_s, test::fixedNow(), 4, {}});
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 90));
    ASSERT_TRUE(picture.save(world.path(u"p.png"_s)));
    (void)db.copyAvatar(world.path(u"p.png"_s), id);

    const QString pdf = world.path(u"profil.pdf"_s);
    writeProfilePdf(db, id, pdf);
    // The layout option pads columns with spaces; simplified() turns each run of blanks and line
    // breaks into one space, so the expected strings match.
    const QString text = run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).simplified();
    for (const QString& expected : {u"Jörg <Weiß>"_s, u"Ort: Köln"_s, u"Gesamtbewertung: 8.0"_s, u"8.0 / 10"_s,
                                    u"Mag Jazz"_s, u"Konzert im Park ★★★★☆"_s, u"Großer Spaß"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in: " << text.toStdString();
    // Drawn as a page; the picture's colour is on it.
    run(u"pdftoppm"_s, {u"-r"_s, u"30"_s, u"-png"_s, u"-singlefile"_s, pdf, world.path(u"page"_s)});
    const QImage page(world.path(u"page.png"_s));
    ASSERT_FALSE(page.isNull());
    bool found = false;
    for (int y = 0; y < page.height() && !found; ++y) {
        for (int x = 0; x < page.width() && !found; ++x) {
            const QColor c = page.pixelColor(x, y);
            // Each channel may be off by up to 19, so red passes from 181 to 219.
            found = std::abs(c.red() - 200) < 20 && std::abs(c.green() - 40) < 20 && std::abs(c.blue() - 90) < 20;
        }
    }
    EXPECT_TRUE(found) << "the picture is not on the page";
}

} // namespace
} // namespace flirtdex
