#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The colour scheme of the program, derived from one accent colour.
//
// Both schemes come from tonal palettes of the accent: the accent's hue and
// chroma in CIE LCh, with the tone (L*) chosen per role, as Material schemes do.
// The dark scheme keeps the program's fixed surfaces (window, title bar, cards,
// fields); the light scheme is the generated one throughout.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by FlirtdexApp")
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor titleBar READ titleBar NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY changed)
    Q_PROPERTY(QColor field READ field NOTIFY changed)
    Q_PROPERTY(QColor fieldFocus READ fieldFocus NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor navigation READ navigation CONSTANT)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int fieldRadius READ fieldRadius CONSTANT)

public:
    static constexpr QRgb defaultAccent = 0xFFB58CFF;

    explicit Theme(QObject* parent = nullptr);

    // Rebuilds the scheme; emits changed only when something differs.
    void set(QColor accent, bool dark);

    // The colour of a tonal palette: the seed's hue, its chroma scaled by
    // chromaFactor (at least minChroma), at the given tone 0..100, brought into
    // the sRGB gamut by lowering the chroma.
    [[nodiscard]] static QColor tone(QColor seed, double toneValue, double chromaFactor = 1.0,
                                     double minChroma = 0.0, double maxChroma = 200.0);

    [[nodiscard]] QColor accent() const { return _accent; }
    [[nodiscard]] bool dark() const { return _dark; }
    [[nodiscard]] QColor primary() const { return _primary; }
    [[nodiscard]] QColor onPrimary() const { return _onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return _primaryContainer; }
    [[nodiscard]] QColor onPrimaryContainer() const { return _onPrimaryContainer; }
    [[nodiscard]] QColor secondary() const { return _secondary; }
    [[nodiscard]] QColor window() const { return _window; }
    [[nodiscard]] QColor titleBar() const { return _titleBar; }
    [[nodiscard]] QColor card() const { return _card; }
    [[nodiscard]] QColor cardBorder() const { return _cardBorder; }
    [[nodiscard]] QColor field() const { return _field; }
    [[nodiscard]] QColor fieldFocus() const { return _fieldFocus; }
    [[nodiscard]] QColor text() const { return _text; }
    [[nodiscard]] QColor textMuted() const { return _textMuted; }
    [[nodiscard]] QColor outline() const { return _outline; }
    [[nodiscard]] QColor error() const { return _error; }
    [[nodiscard]] static QColor navigation() { return QColor::fromRgba(0xFF181820); }
    [[nodiscard]] static int cardRadius() { return 20; }
    [[nodiscard]] static int fieldRadius() { return 14; }

signals:
    void changed();

private:
    void build();

    QColor _accent = QColor::fromRgba(defaultAccent);
    bool _dark = true;
    QColor _primary, _onPrimary, _primaryContainer, _onPrimaryContainer, _secondary;
    QColor _window, _titleBar, _card, _cardBorder, _field, _fieldFocus;
    QColor _text, _textMuted, _outline, _error;
};

} // namespace flirtdex
