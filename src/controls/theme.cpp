#include "controls/theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace flirtdex {

namespace {

// sRGB <-> CIE Lab (D65). Tones are Lab lightness, which tracks what the eye
// reads as light and dark far better than HSL lightness does.
struct Lab {
    double l, a, b;
};

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

constexpr double xn = 0.95047, yn = 1.0, zn = 1.08883;

double labF(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

double labFInv(double t)
{
    return t * t * t > 216.0 / 24389.0 ? t * t * t : (116.0 * t - 16.0) * 27.0 / 24389.0;
}

Lab toLab(const QColor& c)
{
    const double r = toLinear(c.redF()), g = toLinear(c.greenF()), b = toLinear(c.blueF());
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / xn), fy = labF(y / yn), fz = labF(z / zn);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Linear RGB of a Lab colour; components outside 0..1 mean out of gamut.
void toLinearRgb(const Lab& lab, double rgb[3])
{
    const double fy = (lab.l + 16.0) / 116.0;
    const double x = xn * labFInv(fy + lab.a / 500.0);
    const double y = yn * labFInv(fy);
    const double z = zn * labFInv(fy - lab.b / 200.0);
    rgb[0] = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    rgb[1] = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    rgb[2] = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
}

bool inGamut(const double rgb[3])
{
    constexpr double eps = 1e-4;
    return std::all_of(rgb, rgb + 3, [](double v) { return v >= -eps && v <= 1.0 + eps; });
}

} // namespace

QColor Theme::tone(QColor seed, double toneValue, double chromaFactor, double minChroma, double maxChroma)
{
    const Lab lab = toLab(seed);
    const double hue = std::atan2(lab.b, lab.a);
    double chroma = std::clamp(std::hypot(lab.a, lab.b) * chromaFactor, minChroma, maxChroma);
    const double l = std::clamp(toneValue, 0.0, 100.0);
    double rgb[3];
    // Lower the chroma until the colour exists in sRGB; a bisection is exact
    // enough after a few steps and keeps hue and tone untouched.
    toLinearRgb({l, chroma * std::cos(hue), chroma * std::sin(hue)}, rgb);
    if (!inGamut(rgb)) {
        double low = 0.0, high = chroma;
        for (int i = 0; i < 24; ++i) {
            const double mid = (low + high) / 2.0;
            toLinearRgb({l, mid * std::cos(hue), mid * std::sin(hue)}, rgb);
            (inGamut(rgb) ? low : high) = mid;
        }
        chroma = low;
        toLinearRgb({l, chroma * std::cos(hue), chroma * std::sin(hue)}, rgb);
    }
    return QColor::fromRgbF(static_cast<float>(std::clamp(fromLinear(rgb[0]), 0.0, 1.0)),
                            static_cast<float>(std::clamp(fromLinear(rgb[1]), 0.0, 1.0)),
                            static_cast<float>(std::clamp(fromLinear(rgb[2]), 0.0, 1.0)));
}

namespace {

// Every colour of a scheme, for moving all of them at once.
constexpr std::array schemeColors{
    &Theme::Scheme::primary, &Theme::Scheme::onPrimary, &Theme::Scheme::primaryContainer,
    &Theme::Scheme::onPrimaryContainer, &Theme::Scheme::secondary, &Theme::Scheme::window,
    &Theme::Scheme::titleBar, &Theme::Scheme::card, &Theme::Scheme::cardBorder, &Theme::Scheme::field,
    &Theme::Scheme::text, &Theme::Scheme::textMuted, &Theme::Scheme::outline, &Theme::Scheme::error,
    &Theme::Scheme::scrim, &Theme::Scheme::message, &Theme::Scheme::onMessage,
    &Theme::Scheme::navigationHeading, &Theme::Scheme::navigationSelected,
    &Theme::Scheme::navigationIconSelected, &Theme::Scheme::tile, &Theme::Scheme::tileEnd,
    &Theme::Scheme::onTile, &Theme::Scheme::onTileMuted, &Theme::Scheme::focusRing,
};
static_assert(sizeof(Theme::Scheme) == schemeColors.size() * sizeof(QColor), "a colour of the scheme is not listed");

QColor between(const QColor& from, const QColor& to, double progress)
{
    const auto mix = [progress](float a, float b) { return a + (b - a) * static_cast<float>(progress); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace

Theme::Scheme Theme::scheme(QColor accent, bool dark)
{
    accent.setAlpha(255);
    // Palettes: primary keeps the accent's colourfulness (at least a clear
    // tint), secondary is a muted version, neutrals carry a trace of the hue.
    const auto p = [&](double t) { return tone(accent, t, 1.0, 36.0); };
    const auto s = [&](double t) { return tone(accent, t, 0.0, 16.0, 16.0); };
    const auto n = [&](double t) { return tone(accent, t, 0.0, 4.0, 4.0); };
    const auto nv = [&](double t) { return tone(accent, t, 0.0, 8.0, 8.0); };
    Scheme scheme;
    if (dark) {
        scheme.primary = p(80);
        scheme.onPrimary = p(20);
        scheme.primaryContainer = p(30);
        scheme.onPrimaryContainer = p(90);
        scheme.secondary = s(80);
        scheme.window = QColor::fromRgba(0xFF101016);
        scheme.titleBar = QColor::fromRgba(0xFF101016);
        scheme.card = QColor::fromRgba(0xFF1A1B2A);
        scheme.cardBorder = QColor::fromRgba(0x335F75FF);
        scheme.field = QColor::fromRgba(0xFF202133);
        scheme.text = n(92);
        scheme.textMuted = nv(78);
        scheme.outline = nv(60);
        scheme.error = QColor::fromRgba(0xFFF2B8B5);
        scheme.message = QColor::fromRgba(0xFF2B2C40);
        // A wash of the accent over the window, then the tiles' dark ground.
        scheme.tile = between(scheme.window, scheme.primary, 0.28);
        scheme.tileEnd = QColor::fromRgba(0xFF1B1D2D);
        scheme.onTile = n(97);
        scheme.onTileMuted = nv(86);
        scheme.focusRing = fieldFocus();
    } else {
        scheme.primary = p(40);
        scheme.onPrimary = p(100);
        scheme.primaryContainer = p(90);
        scheme.onPrimaryContainer = p(10);
        scheme.secondary = s(40);
        scheme.window = n(98);
        scheme.titleBar = n(98);
        scheme.card = n(96);
        scheme.cardBorder = nv(80);
        scheme.field = n(92);
        scheme.text = n(10);
        scheme.textMuted = nv(30);
        scheme.outline = nv(50);
        scheme.error = QColor::fromRgba(0xFFB3261E);
        scheme.message = QColor::fromRgba(0xFF323242);
        // Light tiles under dark figures: white figures on a pale accent
        // could not be read.
        scheme.tile = p(88);
        scheme.tileEnd = n(95);
        scheme.onTile = n(10);
        scheme.onTileMuted = nv(30);
        // The program's violet, dark enough to stand out from a light page.
        scheme.focusRing = tone(fieldFocus(), 40);
    }
    // A dark wash in both modes: what lies behind a dialog recedes.
    scheme.scrim = QColor::fromRgbF(0.02f, 0.02f, 0.05f, 0.62f);
    scheme.onMessage = QColor::fromRgba(0xFFF2F0FA);
    // The navigation column is dark in both modes.
    scheme.navigationHeading = p(80);
    scheme.navigationSelected = QColor(accent.red(), accent.green(), accent.blue(), 46);
    scheme.navigationIconSelected = p(85);
    return scheme;
}

QColor Theme::readable(QColor color, bool dark)
{
    color.setAlpha(255);
    return tone(color, dark ? 82 : 38);
}

Theme::Scheme Theme::blend(const Scheme& from, const Scheme& to, double progress)
{
    Scheme result;
    for (QColor Scheme::*color : schemeColors)
        result.*color = between(from.*color, to.*color, std::clamp(progress, 0.0, 1.0));
    return result;
}

Theme::Theme(QObject* parent)
    : QObject(parent)
    , _from(scheme(_accent, _dark))
    , _to(_from)
    , _shown(_from)
{
    _transition.setDuration(transitionMs);
    _transition.setStartValue(0.0);
    _transition.setEndValue(1.0);
    connect(&_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& progress) { show(blend(_from, _to, progress.toDouble())); });
    connect(&_transition, &QAbstractAnimation::finished, this, [this] { show(_to); });
}

void Theme::set(QColor accent, bool dark)
{
    accent.setAlpha(255);
    if (accent == _accent && dark == _dark)
        return;
    _accent = accent;
    _dark = dark;
    // From the colours shown now, also when a transition is under way.
    _from = _shown;
    _to = scheme(accent, dark);
    _transition.stop();
    emit changed();
    _transition.start();
}

void Theme::show(const Scheme& scheme)
{
    if (scheme == _shown)
        return;
    _shown = scheme;
    emit changed();
}

} // namespace flirtdex
