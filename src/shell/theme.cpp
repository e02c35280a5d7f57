#include "shell/theme.h"

#include <algorithm>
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

// Inverse of toLinear; the branches meet at the same point, as 0.0031308 * 12.92 is about 0.04045.
// Slightly negative input takes the linear branch, so pow does not see a negative base and return
// NaN.
double fromLinear(double c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// The white point equals the row sums of the matrix in toLab, for example 0.4124564 + 0.3575761 +
// 0.1804375 = 0.95047. White therefore gives three ratios of 1, hence l = 100 and a = b = 0.
// Matrix and white point must change together.
constexpr double xn = 0.95047, yn = 1.0, zn = 1.08883;

double labF(double t)
{
    // The straight line replaces the cube root near zero, where that becomes too steep. Black
    // gives 16 / 116, which toLab turns into l = 0.
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

double labFInv(double t)
{
    // The limit is tested on the cube because t is already the transformed value; this switches
    // branches at the same point as labF.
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
    // Rounding in the matrices can push a colour on the gamut's edge just outside 0..1. Without
    // the tolerance, such a colour would lose chroma for nothing; the clamps at the end of tone
    // remove the excess.
    constexpr double eps = 1e-4;
    return std::all_of(rgb, rgb + 3, [](double v) { return v >= -eps && v <= 1.0 + eps; });
}

} // namespace

QColor Theme::tone(QColor seed, double toneValue, double chromaFactor, double minChroma, double maxChroma)
{
    const Lab lab = toLab(seed);
    // A grey seed has a and b near zero, but atan2 still returns an angle, so a positive minChroma
    // tints the result.
    const double hue = std::atan2(lab.b, lab.a);
    // clamp needs minChroma <= maxChroma. Equal bounds fix the chroma whatever the seed.
    double chroma = std::clamp(std::hypot(lab.a, lab.b) * chromaFactor, minChroma, maxChroma);
    const double l = std::clamp(toneValue, 0.0, 100.0);
    double rgb[3];
    // Lower the chroma until the colour exists in sRGB; a bisection is exact
    // enough after a few steps and keeps hue and tone untouched.
    toLinearRgb({l, chroma * std::cos(hue), chroma * std::sin(hue)}, rgb);
    if (!inGamut(rgb)) {
        // low stays inside the gamut and high outside: chroma 0 is a grey, which exists at every
        // tone. Each round halves the gap, so 24 rounds shrink a gap of 100 to about 0.000006.
        double low = 0.0, high = chroma;
        for (int i = 0; i < 24; ++i) {
            const double mid = (low + high) / 2.0;
            toLinearRgb({l, mid * std::cos(hue), mid * std::sin(hue)}, rgb);
            (inGamut(rgb) ? low : high) = mid;
        }
        // The last mid tried may have been out of gamut, so rgb is computed again from low, the
        // largest chroma known to fit.
        chroma = low;
        toLinearRgb({l, chroma * std::cos(hue), chroma * std::sin(hue)}, rgb);
    }
    return QColor::fromRgbF(static_cast<float>(std::clamp(fromLinear(rgb[0]), 0.0, 1.0)),
                            static_cast<float>(std::clamp(fromLinear(rgb[1]), 0.0, 1.0)),
                            static_cast<float>(std::clamp(fromLinear(rgb[2]), 0.0, 1.0)));
}

Theme::Theme(QObject* parent)
    : QObject(parent)
{
    build();
}

void Theme::set(QColor accent, bool dark)
{
    accent.setAlpha(255);
    if (accent == _accent && dark == _dark)
        return;
    _accent = accent;
    _dark = dark;
    build();
    emit changed();
}

void Theme::build()
{
    // Palettes: primary keeps the accent's colourfulness (at least a clear
    // tint), secondary is a muted version, neutrals carry a trace of the hue.
    const auto p = [this](double t) { return tone(_accent, t, 1.0, 36.0); };
    const auto s = [this](double t) { return tone(_accent, t, 0.0, 16.0, 16.0); };
    const auto n = [this](double t) { return tone(_accent, t, 0.0, 4.0, 4.0); };
    const auto nv = [this](double t) { return tone(_accent, t, 0.0, 8.0, 8.0); };
    if (_dark) {
        _primary = p(80);
        _onPrimary = p(20);
        _primaryContainer = p(30);
        _onPrimaryContainer = p(90);
        _secondary = s(80);
        _window = QColor::fromRgba(0xFF101016);
        _titleBar = QColor::fromRgba(0xFF101016);
        _card = QColor::fromRgba(0xFF1A1B2A);
        _cardBorder = QColor::fromRgba(0x335F75FF);
        _field = QColor::fromRgba(0xFF202133);
        _text = n(92);
        _textMuted = nv(78);
        _outline = nv(60);
        _error = QColor::fromRgba(0xFFF2B8B5);
    } else {
        _primary = p(40);
        _onPrimary = p(100);
        _primaryContainer = p(90);
        _onPrimaryContainer = p(10);
        _secondary = s(40);
        _window = n(98);
        _titleBar = n(98);
        _card = n(96);
        _cardBorder = nv(80);
        _field = n(92);
        _text = n(10);
        _textMuted = nv(30);
        _outline = nv(50);
        _error = QColor::fromRgba(0xFFB3261E);
    }
    // The focus outline of fields is the program's violet in both schemes and
    // does not follow the accent.
    _fieldFocus = QColor::fromRgba(0xFFB58CFF);
}

} // namespace flirtdex
