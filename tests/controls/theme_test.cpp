/*
 * Checks the colours derived from an accent colour and the objects that apply them. The colour
 * tests build a scheme from a seed and a dark flag and compare its colours in pairs, either with
 * the rough luminance() or with contrast(), for which contrastPairs is the table. Accents and
 * family colours are read from the app's own lists while the test runs, so a new entry is covered
 * without a change here. The tests on a Theme object set accent and mode, count its signal and
 * step a clock through the transition. The last tests go through FlirtdexApp, whose language
 * choice also changes the process-wide default locale.
 */
#include "data/analyses/achievement_levels.h"
#include "data/rewards/rewards.h"
#include "controls/flirtdex_app.h"
#include "controls/theme.h"

#include "support/animation_clock.h"

#include <QSignalSpy>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Weighs the channels as stored, without undoing their gamma, so it serves only to rank colours.
// The grey 0x80 gives about 0.5 here but about 0.22 in contrast() below, so limits chosen for one
// function don't fit the other.
double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

TEST(Theme, DarkSchemeKeepsTheFixedSurfaces)
{
    // Literals are in the order alpha, red, green, blue. fromRgba() keeps the alpha byte, which
    // fromRgb() would replace with full opacity.
    const Theme::Scheme dark = Theme::scheme(QColor::fromRgba(0xFF36BD8A), true);
    EXPECT_EQ(dark.window.rgba(), 0xFF101016u);
    EXPECT_EQ(dark.titleBar.rgba(), 0xFF101016u);
    EXPECT_EQ(dark.card.rgba(), 0xFF1A1B2Au);
    // The one translucent colour here: alpha 0x33 is 51 of 255, or 20 %. rgba() compares the alpha
    // as well, so a border turned opaque fails.
    EXPECT_EQ(dark.cardBorder.rgba(), 0x335F75FFu);
    EXPECT_EQ(dark.field.rgba(), 0xFF202133u);
    // The focus outline stays violet whatever the accent.
    EXPECT_EQ(Theme::fieldFocus().rgba(), 0xFFB58CFFu);
}

TEST(Theme, SchemesFollowTheSeedHueWithReadableContrast)
{
    for (const QRgb seed : {0xFFB58CFFu, 0xFFFF5BA7u, 0xFF40C9FFu, 0xFFFFC857u, 0xFF36BD8Au}) {
        // Adds the seed's name to each failure in this round of the loop, since the expectations
        // themselves don't show which seed was used.
        SCOPED_TRACE(QColor::fromRgba(seed).name().toStdString());
        const Theme::Scheme dark = Theme::scheme(QColor::fromRgba(seed), true);
        // In the dark scheme the primary colour is the light one and its label the dark one; the
        // margin of 0.3 makes sure they aren't merely different.
        EXPECT_GT(luminance(dark.primary), luminance(dark.onPrimary) + 0.3);
        EXPECT_GT(luminance(dark.text), 0.7);
        const Theme::Scheme light = Theme::scheme(QColor::fromRgba(seed), false);
        // The same seed has to give a darker primary for the light theme, where it stands on a
        // nearly white window.
        EXPECT_LT(luminance(light.primary), luminance(dark.primary));
        EXPECT_LT(luminance(light.text), 0.15);
        EXPECT_GT(luminance(light.window), 0.9);
        // The hue of the seed survives in the primary colour (within a few degrees).
        const int hueDiff = std::abs(light.primary.hslHue() - QColor::fromRgba(seed).hslHue());
        // Hue is an angle, so the shorter way round counts: hues 350 and 10 differ by 340, and
        // min(340, 20) gives the real distance of 20.
        EXPECT_LT(std::min(hueDiff, 360 - hueDiff), 25);
    }
}

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    // Undoes the sRGB gamma, because the ratio is defined on linear light. Values up to 0.04045
    // lie on the curve's straight part, the rest on its power part.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto relative = [&](const QColor& c) {
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = relative(a), lb = relative(b);
    // The 0.05 keeps black from causing a division by zero, and max over min makes the order of
    // the arguments irrelevant. White and black give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One rule for the scheme: which colour stands on which, and the least contrast. The colours are
// pointers to members, so one row applies to whatever scheme the loop has just built.
struct ContrastPair {
    const char* what;
    QColor Theme::Scheme::*foreground;
    QColor Theme::Scheme::*background;
    double least;  // 4.5 for text, 3 for large figures and the focus ring
};

// A new text or ground colour in the scheme is checked only once it has a row here. Tiles run
// between two colours, so their texts are listed against both ends.
const ContrastPair contrastPairs[] = {
    {"text on window", &Theme::Scheme::text, &Theme::Scheme::window, 4.5},
    {"text on card", &Theme::Scheme::text, &Theme::Scheme::card, 4.5},
    {"text in field", &Theme::Scheme::text, &Theme::Scheme::field, 4.5},
    {"muted text on window", &Theme::Scheme::textMuted, &Theme::Scheme::window, 4.5},
    {"muted text on card", &Theme::Scheme::textMuted, &Theme::Scheme::card, 4.5},
    {"muted text in field", &Theme::Scheme::textMuted, &Theme::Scheme::field, 4.5},
    {"primary text on window", &Theme::Scheme::primary, &Theme::Scheme::window, 4.5},
    {"primary text on card", &Theme::Scheme::primary, &Theme::Scheme::card, 4.5},
    {"label of a filled button", &Theme::Scheme::onPrimary, &Theme::Scheme::primary, 4.5},
    {"text on a primary container", &Theme::Scheme::onPrimaryContainer, &Theme::Scheme::primaryContainer, 4.5},
    {"error on card", &Theme::Scheme::error, &Theme::Scheme::card, 4.5},
    {"short message", &Theme::Scheme::onMessage, &Theme::Scheme::message, 4.5},
    {"figure on a tile", &Theme::Scheme::onTile, &Theme::Scheme::tile, 4.5},
    {"figure at a tile's end", &Theme::Scheme::onTile, &Theme::Scheme::tileEnd, 4.5},
    {"caption on a tile", &Theme::Scheme::onTileMuted, &Theme::Scheme::tile, 4.5},
    {"caption at a tile's end", &Theme::Scheme::onTileMuted, &Theme::Scheme::tileEnd, 4.5},
    {"focus ring on window", &Theme::Scheme::focusRing, &Theme::Scheme::window, 3.0},
    {"focus ring on card", &Theme::Scheme::focusRing, &Theme::Scheme::card, 3.0},
    {"focus ring in field", &Theme::Scheme::focusRing, &Theme::Scheme::field, 3.0},
};

// Every design of the store, and the accent without one, in both themes: a
// new design whose colour leaves a text unreadable fails here.
TEST(Theme, EveryTextIsReadableWithEveryDesignInBothThemes)
{
    // The default accent is added by hand, so that it is tested whatever the list of designs
    // holds.
    std::vector<QRgb> accents{Theme::defaultAccent};
    for (const rewards::AppDesign& design : rewards::designs())
        accents.push_back(design.color);
    for (const QRgb accent : accents) {
        for (const bool dark : {true, false}) {
            const Theme::Scheme scheme = Theme::scheme(QColor::fromRgba(accent), dark);
            for (const ContrastPair& pair : contrastPairs) {
                // EXPECT rather than ASSERT, so one run lists every unreadable combination. The
                // message names pair, accent and theme, since the numbers alone wouldn't tell them
                // apart.
                EXPECT_GE(contrast(scheme.*pair.foreground, scheme.*pair.background), pair.least)
                    << pair.what << " with " << QColor::fromRgba(accent).name().toStdString()
                    << (dark ? " dark" : " light");
            }
        }
    }
}

// Texts in colours of their own (an achievement family's, a compatibility
// band's, the overview's green and red), on the card and on the wash of that
// colour behind them.
TEST(Theme, OwnColoursAreReadableOnTheirCards)
{
    // The bands of a compatibility score; the known, missing and pending
    // values of the person page's overview.
    std::vector<QRgb> colours{0xFF4EE6A8, 0xFFFFD166, 0xFF4CAF50, 0xFFEF5350, 0xFF9E9E9E};
    // Families are added to the fixed list above, so each of their colours goes through the same
    // check on both grounds.
    for (const AchievementFamily& family : achievementFamilies())
        colours.push_back(family.color);
    for (const QRgb colour : colours) {
        const QColor tint = QColor::fromRgba(colour);
        for (const bool dark : {true, false}) {
            // The accent stays at the default here; what varies is the text's own colour and the
            // theme.
            const Theme::Scheme scheme = Theme::scheme(QColor::fromRgba(Theme::defaultAccent), dark);
            // Nine parts card and one part tint, worked out per channel: a card value of 0.1 under
            // a tint value of 1.0 gives 0.09 + 0.1 = 0.19. The mix is done here because contrast()
            // ignores alpha and needs an opaque ground.
            const QColor washed = QColor::fromRgbF(scheme.card.redF() * 0.9f + tint.redF() * 0.1f,
                                                   scheme.card.greenF() * 0.9f + tint.greenF() * 0.1f,
                                                   scheme.card.blueF() * 0.9f + tint.blueF() * 0.1f);
            for (const QColor& ground : {scheme.card, washed})
                EXPECT_GE(contrast(Theme::readable(tint, dark), ground), 4.5)
                    << tint.name().toStdString() << (dark ? " dark" : " light");
        }
    }
}

// The fixed colours: the navigation column, the banners and the start-up
// screen look the same whatever the design.
TEST(Theme, FixedTextsAreReadableOnTheirGrounds)
{
    // Colours are stored by value rather than as pointers to members, since these come from
    // functions of Theme and belong to no scheme.
    const struct {
        const char* what;
        QColor foreground, background;
    } pairs[] = {
        {"navigation text", Theme::navigationText(), Theme::navigation()},
        {"navigation muted", Theme::navigationMuted(), Theme::navigation()},
        {"banner start", Theme::onBanner(), Theme::banner()},
        {"banner end", Theme::onBanner(), Theme::bannerEnd()},
        {"warm banner end", Theme::onBanner(), Theme::bannerWarmEnd()},
        {"start-up text", Theme::startupText(), Theme::startupBackground()},
    };
    for (const auto& pair : pairs)
        EXPECT_GE(contrast(pair.foreground, pair.background), 4.5) << pair.what;
    // The heading is the exception in the navigation column: its colour comes from the scheme and
    // so changes with the design, while its ground stays fixed.
    for (const rewards::AppDesign& design : rewards::designs()) {
        const Theme::Scheme scheme = Theme::scheme(QColor::fromRgba(design.color), true);
        EXPECT_GE(contrast(scheme.navigationHeading, Theme::navigation()), 4.5) << design.id.toStdString();
    }
}

TEST(Theme, TonesRunFromBlackToWhite)
{
    const QColor seed = QColor::fromRgba(0xFFB58CFF);
    // lightness() runs from 0 to 255, so both ends get a little room for rounding instead of
    // having to be pure black and pure white.
    EXPECT_LT(Theme::tone(seed, 0).lightness(), 3);
    EXPECT_GT(Theme::tone(seed, 100).lightness(), 252);
    // Starts below the possible range, so that tone 0 passes the strict comparison even with a
    // luminance of exactly 0. After that each of the steps of 10 must be brighter than the one
    // before.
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
    // These are the values a new Theme already has, so nothing may be reported.
    theme.set(QColor::fromRgba(Theme::defaultAccent), true);
    EXPECT_EQ(spy.count(), 0);
    theme.set(QColor::fromRgba(0xFFFF5BA7), true);
    // Only the dark flag differs from the call before, and that alone must count as a change. No
    // event loop runs before the count is read, so the signal has to be sent from within set().
    theme.set(QColor::fromRgba(0xFFFF5BA7), false);
    EXPECT_EQ(spy.count(), 2);
}

// Every colour of the scheme moves from the colours shown to the new scheme
// over 200 ms; a change under way continues from where it is.
TEST(Theme, AChangeMovesEveryColourOverItsTransition)
{
    test::SteppedAnimationClock clock;
    Theme theme;
    const Theme::Scheme darkViolet = Theme::scheme(QColor::fromRgba(Theme::defaultAccent), true);
    const Theme::Scheme lightPink = Theme::scheme(QColor::fromRgba(0xFFFF5BA7), false);
    // A new theme shows its scheme at once, without a transition from some other colours.
    EXPECT_EQ(theme.shown(), darkViolet);

    theme.set(QColor::fromRgba(0xFFFF5BA7), false);
    // The chosen mode and accent change immediately; only the colours shown lag behind.
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(theme.accent().rgba(), 0xFFFF5BA7u);
    // A step of 0 ms marks the start of the transition, where the old colours must still be shown
    // in full.
    clock.step(0);
    EXPECT_EQ(theme.shown(), darkViolet);
    clock.step(Theme::transitionMs / 2);
    // Half the time has to give exactly the half-way blend, so an easing curve that isn't at 0.5
    // by then would fail here.
    const Theme::Scheme half = Theme::blend(darkViolet, lightPink, 0.5);
    EXPECT_EQ(theme.window(), half.window);
    EXPECT_EQ(theme.text(), half.text);
    EXPECT_EQ(theme.scrim(), half.scrim);
    EXPECT_EQ(theme.navigationSelected(), half.navigationSelected);
    // Between the two: the window is neither dark nor light yet.
    EXPECT_GT(luminance(theme.window()), luminance(darkViolet.window) + 0.2);
    EXPECT_LT(luminance(theme.window()), luminance(lightPink.window) - 0.2);

    // Back to dark halfway through: from the colours shown, not from the end.
    theme.set(QColor::fromRgba(0xFFFF5BA7), true);
    // The new transition starts from the blend on screen. If it began at the pink light scheme,
    // the window would jump at this point.
    clock.step(0);
    EXPECT_EQ(theme.window(), half.window);
    clock.step(Theme::transitionMs);
    // Compares the whole scheme, so no colour may be left slightly off its target at the end.
    EXPECT_EQ(theme.shown(), Theme::scheme(QColor::fromRgba(0xFFFF5BA7), true));
}

struct ModeCase {
    QString stored;
    QString mode;
};

class ThemeModeFor : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ThemeModeFor, StoredValue)
{
    // A static call that needs no app, so the rule for stored values is tested apart from the
    // settings.
    EXPECT_EQ(FlirtdexApp::themeModeFor(GetParam().stored), GetParam().mode);
}

// Only the exact words count. A missing value and the wrongly capitalised "Light" both end up as
// "dark", the fallback.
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
    // An unsupported language falls back to German; it doesn't keep the Italian chosen before.
    app.setLanguage(u"fr"_s);
    EXPECT_EQ(app.language(), u"de"_s);
    // The title contains the version number, so this text has to follow when that number changes.
    EXPECT_EQ(FlirtdexApp::title(), u"Kavalor Flirtdex · v0.9.3"_s);
}

// What the toolkit formats itself (the dates of Qt's file dialog) follows
// the chosen language, whatever locale the system has.
TEST(FlirtdexApp, TheToolkitFormatsInTheChosenLanguage)
{
    // A default-constructed QLocale is a copy of the current default, kept to be put back at the
    // end.
    const QLocale before;
    // Starts from a locale that the app never chooses here, so German formats below can only come
    // from the app.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Day and month differ, so a swapped order would show.
    const QDate date(2024, 5, 1);
    {
        // The inner block ends the app's life before the old locale is restored, so nothing it
        // does while closing can come after that.
        FlirtdexApp app{nullptr};
        EXPECT_EQ(QLocale().language(), QLocale::German);
        EXPECT_EQ(QLocale().toString(date, QLocale::ShortFormat), u"01.05.24"_s);
        app.setLanguage(u"it"_s);
        EXPECT_EQ(QLocale().toString(date, QLocale::ShortFormat), u"01/05/24"_s);
        EXPECT_EQ(QLocale().monthName(5), u"maggio"_s);
        app.setLanguage(u"de"_s);
        EXPECT_EQ(QLocale().monthName(5), u"Mai"_s);
    }
    QLocale::setDefault(before);
}

} // namespace
} // namespace flirtdex
