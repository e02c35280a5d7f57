#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace flirtdex {

// Privacy mode: a flag of the main window, never stored. While it is on, no
// view shows what a person's record holds (name, picture, note, title,
// description, answer, tag); counts, dates and figures stay. This class is
// the one rule of what takes the place of private content, and the switch
// every state class and list model follows. While the window is locked
// (locked), pictures are withheld as well, so no decrypted picture stays in
// a view or its cache beneath the PIN prompt. GUI thread only.
class Privacy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool on READ on NOTIFY changed)

public:
    // What a value reveals, which decides its placeholder.
    enum class Content {
        Name,     // a person's name or a record's title: "Privater Eintrag"
        Initial,  // the letter standing for a picture: "•"
        Picture,  // a picture's file or URL: nothing
        Text,     // a note, description, answer, tag or field value: "—"
    };
    Q_ENUM(Content)

    static constexpr QStringView entry = u"Privater Eintrag";
    static constexpr QStringView mark = u"•";
    static constexpr QStringView dash = u"—";

    [[nodiscard]] static Privacy* instance();
    static Privacy* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    [[nodiscard]] bool on() const { return _on; }
    void setOn(bool on);
    // The window is locked: pictures are hidden, texts stay as they are.
    [[nodiscard]] bool locked() const { return _locked; }
    void setLocked(bool locked);
    // Whether a value of that kind shows its placeholder now.
    [[nodiscard]] bool hides(Content content) const { return _on || (_locked && content == Content::Picture); }

    // The value as shown: unchanged while privacy mode is off, else the
    // placeholder of its kind. A missing value (NULL, blank) stays missing,
    // so a view still tells "none" from "hidden" only by its own empty text.
    [[nodiscard]] static QVariant shown(Content content, const QVariant& value, bool on);
    [[nodiscard]] QVariant shown(Content content, const QVariant& value) const
    {
        return shown(content, value, hides(content));
    }
    // The same for a text.
    [[nodiscard]] static QString shownText(Content content, const QString& text, bool on);
    [[nodiscard]] QString shownText(Content content, const QString& text) const
    {
        return shownText(content, text, hides(content));
    }

signals:
    void changed();

private:
    // Declared here, not inherited: an inherited constructor keeps QObject's
    // public access, and QML then makes a second object of its own instead
    // of asking create() for this one.
    explicit Privacy(QObject* parent) : QObject(parent) {}
    bool _on = false;
    bool _locked = false;
};

} // namespace flirtdex
