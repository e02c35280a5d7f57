#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <vector>

namespace flirtdex {

// Loads the font engines of every text size and weight the pages use, and of
// the icon font in every icon size, in slices of a few milliseconds on the GUI
// thread while the start-up screen shows.
//
// The first text laid out in a font loads its font engine (the font file's
// face and the system's rendering rules for that size), about half a
// millisecond each, and font engines belong to the thread that loaded them.
// Loaded here, a page's first visit no longer pays for the dozens of fonts it
// shares with the other pages. The fonts stay referenced for the life of this
// object, so the font cache keeps their engines.
class FontWarmup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The font a label has before a page sets its size and weight; the pages'
    // fonts are this one in each size and weight below.
    Q_PROPERTY(QFont textFont READ textFont WRITE setTextFont NOTIFY textFontChanged)
    // The same for an icon.
    Q_PROPERTY(QFont iconFont READ iconFont WRITE setIconFont NOTIFY iconFontChanged)
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)
    // Every letter, digit and sign the pages write, for texts that make the
    // render thread's glyphs while the start-up screen covers them.
    Q_PROPERTY(QString glyphSample READ glyphSample CONSTANT)

public:
    // The pixel sizes the pages give their texts and icons.
    static constexpr std::array textSizes{11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 42};
    static constexpr std::array iconSizes{15, 16, 17, 18, 20, 22, 24, 26, 28, 30, 32, 36, 52};
    static constexpr std::array weights{QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold};

    explicit FontWarmup(QObject* parent = nullptr);

    [[nodiscard]] QFont textFont() const { return _textFont; }
    void setTextFont(const QFont& font);
    [[nodiscard]] QFont iconFont() const { return _iconFont; }
    void setIconFont(const QFont& font);
    [[nodiscard]] static QString glyphSample();
    [[nodiscard]] bool done() const { return _started && !_fonts.empty() && _next >= _fonts.size(); }

    // Every font to load, from the two fonts above.
    [[nodiscard]] std::vector<QFont> fonts() const;

    // Starts loading, one slice per turn of the event loop; done() turns true
    // at the end. Later calls do nothing.
    Q_INVOKABLE void start();

signals:
    void textFontChanged();
    void iconFontChanged();
    void doneChanged();

private:
    void loadSlice();

    QFont _textFont;
    QFont _iconFont;
    std::vector<QFont> _fonts;
    std::size_t _next = 0;
    bool _started = false;
};

} // namespace flirtdex
