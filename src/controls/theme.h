#pragma once

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The colour scheme of the program, derived from one accent colour.
//
// Both schemes come from tonal palettes of the accent: the accent's hue and
// chroma in CIE LCh, with the tone (L*) chosen per role, as Material schemes do.
// The dark scheme keeps the program's fixed surfaces (window, title bar, cards,
// fields); the light scheme is the generated one throughout.
//
// A change of accent or theme mode moves every colour of the scheme from the
// one shown to the new one over 200 ms; QML binds to the shown colours, so all
// of the window follows together. The navigation column and the start-up screen
// keep their own fixed dark colours.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by FlirtdexApp")
    Q_PROPERTY(QColor accent READ accent NOTIFY changed FINAL)
    Q_PROPERTY(bool dark READ dark NOTIFY changed FINAL)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed FINAL)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed FINAL)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed FINAL)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed FINAL)
    Q_PROPERTY(QColor window READ window NOTIFY changed FINAL)
    Q_PROPERTY(QColor titleBar READ titleBar NOTIFY changed FINAL)
    Q_PROPERTY(QColor card READ card NOTIFY changed FINAL)
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY changed FINAL)
    Q_PROPERTY(QColor field READ field NOTIFY changed FINAL)
    Q_PROPERTY(QColor text READ text NOTIFY changed FINAL)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY changed FINAL)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY changed FINAL)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed FINAL)
    Q_PROPERTY(QColor message READ message NOTIFY changed FINAL)
    Q_PROPERTY(QColor onMessage READ onMessage NOTIFY changed FINAL)
    Q_PROPERTY(QColor navigationHeading READ navigationHeading NOTIFY changed FINAL)
    Q_PROPERTY(QColor navigationSelected READ navigationSelected NOTIFY changed FINAL)
    Q_PROPERTY(QColor navigationIconSelected READ navigationIconSelected NOTIFY changed FINAL)
    Q_PROPERTY(QColor tile READ tile NOTIFY changed FINAL)
    Q_PROPERTY(QColor tileEnd READ tileEnd NOTIFY changed FINAL)
    Q_PROPERTY(QColor onTile READ onTile NOTIFY changed FINAL)
    Q_PROPERTY(QColor onTileMuted READ onTileMuted NOTIFY changed FINAL)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed FINAL)
    // Fixed colours.
    Q_PROPERTY(QColor fieldFocus READ fieldFocus CONSTANT FINAL)
    Q_PROPERTY(QColor navigation READ navigation CONSTANT FINAL)
    Q_PROPERTY(QColor navigationHover READ navigationHover CONSTANT FINAL)
    Q_PROPERTY(QColor navigationIcon READ navigationIcon CONSTANT FINAL)
    Q_PROPERTY(QColor navigationText READ navigationText CONSTANT FINAL)
    Q_PROPERTY(QColor navigationTextSelected READ navigationTextSelected CONSTANT FINAL)
    Q_PROPERTY(QColor navigationMuted READ navigationMuted CONSTANT FINAL)
    Q_PROPERTY(QColor startupBackground READ startupBackground CONSTANT FINAL)
    Q_PROPERTY(QColor startupGradientTop READ startupGradientTop CONSTANT FINAL)
    Q_PROPERTY(QColor startupGradientBottom READ startupGradientBottom CONSTANT FINAL)
    Q_PROPERTY(QColor startupAccent READ startupAccent CONSTANT FINAL)
    Q_PROPERTY(QColor startupHeading READ startupHeading CONSTANT FINAL)
    Q_PROPERTY(QColor startupText READ startupText CONSTANT FINAL)
    Q_PROPERTY(QColor startupMessage READ startupMessage CONSTANT FINAL)
    Q_PROPERTY(QColor startupGlow READ startupGlow CONSTANT FINAL)
    Q_PROPERTY(QColor startupTrack READ startupTrack CONSTANT FINAL)
    Q_PROPERTY(QColor startupBarStart READ startupBarStart CONSTANT FINAL)
    Q_PROPERTY(QColor startupBarEnd READ startupBarEnd CONSTANT FINAL)
    Q_PROPERTY(QColor startupError READ startupError CONSTANT FINAL)
    Q_PROPERTY(QColor banner READ banner CONSTANT FINAL)
    Q_PROPERTY(QColor bannerEnd READ bannerEnd CONSTANT FINAL)
    Q_PROPERTY(QColor bannerWarmEnd READ bannerWarmEnd CONSTANT FINAL)
    Q_PROPERTY(QColor onBanner READ onBanner CONSTANT FINAL)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT FINAL)
    Q_PROPERTY(int fieldRadius READ fieldRadius CONSTANT FINAL)

public:
    static constexpr QRgb defaultAccent = 0xFFB58CFF;
    // How long the shown colours take to reach a new scheme.
    static constexpr int transitionMs = 200;

    // The colours that depend on the accent and the theme mode.
    struct Scheme {
        QColor primary, onPrimary, primaryContainer, onPrimaryContainer, secondary;
        QColor window, titleBar, card, cardBorder, field, text, textMuted, outline, error;
        // The wash behind modal dialogs and the drawer; the short message.
        QColor scrim, message, onMessage;
        // On the navigation column's fixed dark background.
        QColor navigationHeading, navigationSelected, navigationIconSelected;
        // The figure tiles and profile headers: a gradient from tile to
        // tileEnd (both opaque) and the figures and captions on it.
        QColor tile, tileEnd, onTile, onTileMuted;
        // The ring around the control that has the keyboard focus.
        QColor focusRing;

        bool operator==(const Scheme&) const = default;
    };

    explicit Theme(QObject* parent = nullptr);

    // The scheme of an accent (its alpha ignored) in the dark or light mode.
    [[nodiscard]] static Scheme scheme(QColor accent, bool dark);
    // Each colour of from moved towards to by progress (0..1), channel by
    // channel, as a colour animation moves it.
    [[nodiscard]] static Scheme blend(const Scheme& from, const Scheme& to, double progress);

    // A colour of its own (an achievement family's) as text on a card of
    // this scheme: its hue at a tone that stays readable there.
    [[nodiscard]] static QColor readable(QColor color, bool dark);
    Q_INVOKABLE QColor readable(QColor color) const { return readable(color, _dark); }

    // Sets the accent and the mode at once and moves the shown colours to
    // their scheme over transitionMs; emits changed only when something differs.
    void set(QColor accent, bool dark);

    // The colour of a tonal palette: the seed's hue, its chroma scaled by
    // chromaFactor (at least minChroma), at the given tone 0..100, brought into
    // the sRGB gamut by lowering the chroma.
    [[nodiscard]] static QColor tone(QColor seed, double toneValue, double chromaFactor = 1.0,
                                     double minChroma = 0.0, double maxChroma = 200.0);

    [[nodiscard]] QColor accent() const { return _accent; }
    [[nodiscard]] bool dark() const { return _dark; }
    // The colours shown now (during a transition, on the way to the scheme of
    // accent and dark).
    [[nodiscard]] const Scheme& shown() const { return _shown; }
    [[nodiscard]] QColor primary() const { return _shown.primary; }
    [[nodiscard]] QColor onPrimary() const { return _shown.onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return _shown.primaryContainer; }
    [[nodiscard]] QColor onPrimaryContainer() const { return _shown.onPrimaryContainer; }
    [[nodiscard]] QColor secondary() const { return _shown.secondary; }
    [[nodiscard]] QColor window() const { return _shown.window; }
    [[nodiscard]] QColor titleBar() const { return _shown.titleBar; }
    [[nodiscard]] QColor card() const { return _shown.card; }
    [[nodiscard]] QColor cardBorder() const { return _shown.cardBorder; }
    [[nodiscard]] QColor field() const { return _shown.field; }
    [[nodiscard]] QColor text() const { return _shown.text; }
    [[nodiscard]] QColor textMuted() const { return _shown.textMuted; }
    [[nodiscard]] QColor outline() const { return _shown.outline; }
    [[nodiscard]] QColor error() const { return _shown.error; }
    [[nodiscard]] QColor scrim() const { return _shown.scrim; }
    [[nodiscard]] QColor message() const { return _shown.message; }
    [[nodiscard]] QColor onMessage() const { return _shown.onMessage; }
    [[nodiscard]] QColor navigationHeading() const { return _shown.navigationHeading; }
    [[nodiscard]] QColor navigationSelected() const { return _shown.navigationSelected; }
    [[nodiscard]] QColor navigationIconSelected() const { return _shown.navigationIconSelected; }
    [[nodiscard]] QColor tile() const { return _shown.tile; }
    [[nodiscard]] QColor tileEnd() const { return _shown.tileEnd; }
    [[nodiscard]] QColor onTile() const { return _shown.onTile; }
    [[nodiscard]] QColor onTileMuted() const { return _shown.onTileMuted; }
    [[nodiscard]] QColor focusRing() const { return _shown.focusRing; }

    // The program's violet, which does not follow the accent: the focus
    // outline of the dark scheme (focusRing), a darker tone of it in the
    // light one.
    [[nodiscard]] static QColor fieldFocus() { return QColor::fromRgba(0xFFB58CFF); }
    [[nodiscard]] static QColor navigation() { return QColor::fromRgba(0xFF181820); }
    [[nodiscard]] static QColor navigationHover() { return QColor::fromRgba(0x0DFFFFFF); }
    [[nodiscard]] static QColor navigationIcon() { return QColor::fromRgba(0xFFB9B6C8); }
    [[nodiscard]] static QColor navigationText() { return QColor::fromRgba(0xFFD8D5E4); }
    [[nodiscard]] static QColor navigationTextSelected() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QColor navigationMuted() { return QColor::fromRgba(0xFF8A879A); }
    // The start-up screen is always dark: the stored theme is not read yet.
    [[nodiscard]] static QColor startupBackground() { return QColor::fromRgba(0xFF101016); }
    [[nodiscard]] static QColor startupGradientTop() { return QColor::fromRgba(0xFF1A1024); }
    [[nodiscard]] static QColor startupGradientBottom() { return QColor::fromRgba(0xFF0C0C12); }
    [[nodiscard]] static QColor startupAccent() { return QColor::fromRgba(0xFFFF8AC8); }
    [[nodiscard]] static QColor startupHeading() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QColor startupText() { return QColor::fromRgba(0xFFC9C3DA); }
    [[nodiscard]] static QColor startupMessage() { return QColor::fromRgba(0xFFFFB3DA); }
    // The icon's glow; its rings add their own transparency.
    [[nodiscard]] static QColor startupGlow() { return QColor::fromRgba(0xFFFF73BF); }
    [[nodiscard]] static QColor startupTrack() { return QColor::fromRgba(0xFF2A2238); }
    [[nodiscard]] static QColor startupBarStart() { return QColor::fromRgba(0xFFFF5BA7); }
    [[nodiscard]] static QColor startupBarEnd() { return QColor::fromRgba(0xFFB58CFF); }
    [[nodiscard]] static QColor startupError() { return QColor::fromRgba(0xFFF2B8B5); }
    // The banners at the head of the achievements, the store and the
    // compatibility analysis: a gradient from banner to bannerEnd (or
    // bannerWarmEnd) under light text, the same in both themes.
    [[nodiscard]] static QColor banner() { return QColor::fromRgba(0xFF5B3BD9); }
    [[nodiscard]] static QColor bannerEnd() { return QColor::fromRgba(0xFF17699A); }
    [[nodiscard]] static QColor bannerWarmEnd() { return QColor::fromRgba(0xFFA8326E); }
    [[nodiscard]] static QColor onBanner() { return QColor::fromRgba(0xFFF4F2FF); }
    [[nodiscard]] static int cardRadius() { return 20; }
    [[nodiscard]] static int fieldRadius() { return 14; }

signals:
    void changed();

private:
    void show(const Scheme& scheme);

    QColor _accent = QColor::fromRgba(defaultAccent);
    bool _dark = true;
    Scheme _from, _to, _shown;
    QVariantAnimation _transition;
};

} // namespace flirtdex
