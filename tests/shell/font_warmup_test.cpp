// The font warm-up loads what the pages use: every text size and weight and
// every icon size written in the QML sources, from the fonts it is given.
#include "shell/font_warmup.h"
#include "data/records/records.h"
#include "support/window/ui_window.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <span>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::Window;

template <typename Array>
bool contains(const Array& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The text of the block that opens at the brace at `open`, without its
// nested blocks: the properties of that one object.
QString ownProperties(const QString& source, qsizetype open)
{
    QString own;
    int depth = 0;
    for (qsizetype i = open; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth == 0)
            break;
        else if (depth == 1)
            own += c;
    }
    return own;
}

struct Used {
    QSet<int> textSizes;
    QSet<int> iconSizes;
    QSet<QString> weights;
};

Used usedInSources()
{
    static const QRegularExpression pixelSize(u"font\\.pixelSize:\\s*(\\d+)"_s);
    static const QRegularExpression weight(u"\\bFont\\.(Thin|ExtraLight|Light|Normal|Medium|DemiBold|Bold|ExtraBold|Black)\\b"_s);
    static const QRegularExpression icon(u"\\bIcon\\s*\\{"_s);
    static const QRegularExpression size(u"\\bsize:\\s*(\\d+)"_s);
    Used used;
    QDirIterator it(QStringLiteral(FLIRTDEX_VIEW_SOURCE_DIR), {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const auto& match : pixelSize.globalMatch(source))
            used.textSizes.insert(match.captured(1).toInt());
        for (const auto& match : weight.globalMatch(source))
            used.weights.insert(match.captured(1));
        if (source.contains(u"font.bold: true"_s))
            used.weights.insert(u"Bold"_s);
        for (const auto& match : icon.globalMatch(source)) {
            const QString own = ownProperties(source, match.capturedEnd() - 1);
            for (const auto& sized : size.globalMatch(own))
                used.iconSizes.insert(sized.captured(1).toInt());
        }
    }
    return used;
}

TEST(FontWarmup, CoversEverySizeAndWeightThePagesWrite)
{
    const Used used = usedInSources();
    ASSERT_FALSE(used.textSizes.isEmpty()) << "no QML source read";
    ASSERT_FALSE(used.iconSizes.isEmpty());
    for (const int size : used.textSizes)
        EXPECT_TRUE(contains(FontWarmup::textSizes, size)) << "text size " << size << " is not warmed up";
    for (const int size : used.iconSizes)
        EXPECT_TRUE(contains(FontWarmup::iconSizes, size)) << "icon size " << size << " is not warmed up";
    const QMetaEnum weights = QMetaEnum::fromType<QFont::Weight>();
    for (const QString& name : used.weights) {
        const auto weight = static_cast<QFont::Weight>(weights.keyToValue(name.toLatin1().constData()));
        EXPECT_NE(std::find(FontWarmup::weights.begin(), FontWarmup::weights.end(), weight),
                  FontWarmup::weights.end())
            << "weight " << name.toStdString() << " is not warmed up";
    }
}

// Each font is the given one with only its size and weight changed, as a
// page's label or icon is: any other difference would load another engine.
TEST(FontWarmup, DerivesEachFontFromTheGivenOnesAndEndsInSlices)
{
    QFont text(u"DejaVu Sans"_s);
    text.setStyleStrategy(QFont::PreferAntialias);
    QFont icon(u"Material Icons"_s);
    icon.setPixelSize(24);
    FontWarmup warmup;
    warmup.setTextFont(text);
    warmup.setIconFont(icon);

    const std::vector<QFont> fonts = warmup.fonts();
    ASSERT_EQ(fonts.size(), FontWarmup::textSizes.size() * FontWarmup::weights.size() + FontWarmup::iconSizes.size());
    const auto textFonts = std::span(fonts).first(fonts.size() - FontWarmup::iconSizes.size());
    for (const QFont& font : textFonts) {
        QFont expected = text;
        expected.setPixelSize(font.pixelSize());
        expected.setWeight(font.weight());
        EXPECT_EQ(font, expected);
        EXPECT_TRUE(contains(FontWarmup::textSizes, font.pixelSize()));
    }
    for (std::size_t i = 0; i < FontWarmup::iconSizes.size(); ++i) {
        const QFont& font = fonts[textFonts.size() + i];
        EXPECT_EQ(font.family(), u"Material Icons"_s);
        EXPECT_EQ(font.pixelSize(), FontWarmup::iconSizes[i]);
        EXPECT_EQ(font.weight(), icon.weight());
    }

    warmup.start();
    EXPECT_FALSE(warmup.done()) << "the loading runs in later turns of the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return warmup.done(); }, 30000));
}

// In the window, the fonts loaded are the very fonts of the pages' texts: a
// page's heading in its size and weight is one of them.
// Labels take the window's font; the list rows' plain texts take the
// application's. Both must be fonts the warm-up loaded.
TEST_F(Window, TheFontWarmupLoadsTheFontsOfThePagesTexts)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    const QString mia = world.db().persons().first().value(u"id"_s).toString();
    world.db().addEvent({mia, {}, u"Kino"_s, u"Popcorn"_s, test::localTime(2023, 3, 4), 4});
    load();
    auto* warmup = window->findChild<FontWarmup*>();
    ASSERT_NE(warmup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmup->done(); }, 10000));
    const std::vector<QFont> fonts = warmup->fonts();
    openPage(Page::Settings);
    for (const char* name : {"settings.appearance.title", "settings.theme.title", "settings.theme.detail"}) {
        QQuickItem* label = inPage(Page::Settings, name);
        ASSERT_NE(label, nullptr) << name;
        const QFont font = label->property("font").value<QFont>();
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), font), fonts.end())
            << name << ": " << font.toString().toStdString();
    }
    openPage(Page::Timeline);
    for (const char* name : {"timeline.title", "timeline.day", "timeline.month", "timeline.description",
                             "timeline.yearCount"}) {
        QQuickItem* text = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (text = inPage(Page::Timeline, name)) != nullptr; }, 10000)) << name;
        const QFont font = text->property("font").value<QFont>();
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), font), fonts.end())
            << name << ": " << font.toString().toStdString();
    }
}

} // namespace
} // namespace flirtdex
