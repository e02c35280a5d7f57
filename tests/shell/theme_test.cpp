/*
 * Checks the colours derived from a seed colour and a dark flag, and how the application object
 * picks theme mode and language. One Theme is switched between seeds and schemes by set(), so a
 * colour needed for a later comparison is copied before the next call. Colours are compared by
 * brightness and hue where the seed may vary, and by exact value where they must stay fixed.
 */
#include "shell/flirtdex_app.h"
#include "shell/theme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// The weights add up to 1, so results run from 0 to 1. The components are not linearised first:
// this serves for comparing brightness, not for computing standard contrast ratios.
double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

TEST(Theme, DarkSchemeKeepsTheFixedSurfaces)
{
    Theme theme;
    // A green seed, far from the violet expected for the focus outline, so a colour that followed
    // the seed would show.
    theme.set(QColor::fromRgba(0xFF36BD8A), true);
    EXPECT_EQ(theme.window().rgba(), 0xFF101016u);
    EXPECT_EQ(theme.titleBar().rgba(), 0xFF101016u);
    EXPECT_EQ(theme.card().rgba(), 0xFF1A1B2Au);
    EXPECT_EQ(theme.cardBorder().rgba(), 0x335F75FFu);
    EXPECT_EQ(theme.field().rgba(), 0xFF202133u);
    // The focus outline stays violet whatever the accent.
    EXPECT_EQ(theme.fieldFocus().rgba(), 0xFFB58CFFu);
}

TEST(Theme, SchemesFollowTheSeedHueWithReadableContrast)
{
    Theme theme;
    for (const QRgb seed : {0xFFB58CFFu, 0xFFFF5BA7u, 0xFF40C9FFu, 0xFFFFC857u, 0xFF36BD8Au}) {
        SCOPED_TRACE(QColor::fromRgba(seed).name().toStdString());
        theme.set(QColor::fromRgba(seed), true);
        // Kept because the light scheme below replaces it in the same object.
        const QColor darkPrimary = theme.primary();
        EXPECT_GT(luminance(darkPrimary), luminance(theme.onPrimary()) + 0.3);
        EXPECT_GT(luminance(theme.text()), 0.7);
        theme.set(QColor::fromRgba(seed), false);
        EXPECT_LT(luminance(theme.primary()), luminance(darkPrimary));
        EXPECT_LT(luminance(theme.text()), 0.15);
        EXPECT_GT(luminance(theme.window()), 0.9);
        // The hue of the seed survives in the primary colour (within a few degrees).
        const int hueDiff = std::abs(theme.primary().hslHue() - QColor::fromRgba(seed).hslHue());
        // Hue is a circle: 355 and 5 differ by 350 one way but by 10 the other, and the shorter
        // way counts.
        EXPECT_LT(std::min(hueDiff, 360 - hueDiff), 25);
    }
}

TEST(Theme, TonesRunFromBlackToWhite)
{
    const QColor seed = QColor::fromRgba(0xFFB58CFF);
    // lightness() runs from 0 to 255, while the tone runs from 0 to 100.
    EXPECT_LT(Theme::tone(seed, 0).lightness(), 3);
    EXPECT_GT(Theme::tone(seed, 100).lightness(), 252);
    // Below any luminance, so that black at tone 0 passes the strict comparison.
    double previous = -1;
    for (int t = 0; t <= 100; t += 10) {
        const double l = luminance(Theme::tone(seed, t));
        EXPECT_GT(l, previous);
        previous = l;
    }
}

TEST(Theme, ChangesAreReportedOnlyWhenSomethingDiffers)
{
    Theme theme;
    QSignalSpy spy(&theme, &Theme::changed);
    // A new Theme already holds the default accent in the dark scheme, so this call changes
    // nothing.
    theme.set(QColor::fromRgba(Theme::defaultAccent), true);
    EXPECT_EQ(spy.count(), 0);
    theme.set(QColor::fromRgba(0xFFFF5BA7), true);
    // The same colour with only the scheme switched still counts as a change.
    theme.set(QColor::fromRgba(0xFFFF5BA7), false);
    EXPECT_EQ(spy.count(), 2);
}

struct ModeCase {
    QString stored;
    QString mode;
};

class ThemeModeFor : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ThemeModeFor, StoredValue)
{
    EXPECT_EQ(FlirtdexApp::themeModeFor(GetParam().stored), GetParam().mode);
}

// Only the exact lower-case names are accepted; an empty value or "Light" falls back to dark.
INSTANTIATE_TEST_SUITE_P(Values, ThemeModeFor,
                         ::testing::Values(ModeCase{u"light"_s, u"light"_s}, ModeCase{u"system"_s, u"system"_s},
                                           ModeCase{u"dark"_s, u"dark"_s}, ModeCase{QString(), u"dark"_s},
                                           ModeCase{u"Light"_s, u"dark"_s}));

TEST(FlirtdexApp, ThemeModeAndLanguage)
{
    FlirtdexApp app{nullptr};
    EXPECT_TRUE(app.theme()->dark());
    app.setThemeMode(u"light"_s);
    EXPECT_FALSE(app.theme()->dark());
    app.setThemeMode(u"dark"_s);
    EXPECT_TRUE(app.theme()->dark());
    app.setLanguage(u"it"_s);
    EXPECT_EQ(app.language(), u"it"_s);
    // An unsupported language falls back to German instead of keeping the Italian set before.
    app.setLanguage(u"fr"_s);
    EXPECT_EQ(app.language(), u"de"_s);
    EXPECT_EQ(FlirtdexApp::title(), u"Kavalor Flirtdex · v0.9.3"_s);
}

} // namespace
} // namespace flirtdex
