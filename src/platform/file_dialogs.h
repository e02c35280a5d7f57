#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace flirtdex {

// The native file dialogs, behind one object so tests can answer them.
//
// A state class asks through instance(); the program's instance hands the
// request to the window (openRequested), whose native dialog answers with
// answerOpen or cancelOpen. A test installs a subclass that answers at once.
// Without a window listening, a request is answered as cancelled at once, so
// no caller waits on a dialog that never opens. GUI thread only.
//
// QML reaches the same object through create(): the constructor is protected
// because the QML engine builds a default-constructible singleton itself and
// would then listen to an object the state classes never ask.
class FileDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ~FileDialogs() override;

    // The program's dialogs, or the one a test installed.
    [[nodiscard]] static FileDialogs& instance();
    // Installs dialogs (nullptr: the program's own again). The caller keeps
    // ownership and uninstalls them before they are destroyed.
    static void setInstance(FileDialogs* dialogs);
    static FileDialogs* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The filter of the program's backup files, wherever one is chosen.
    [[nodiscard]] static QStringList backupFilters();

    // Asks for one existing file. nameFilters are dialog filters such as
    // "Bilder (*.png *.jpg)". The future carries the chosen file's local path,
    // or an empty text when the dialog was cancelled. A request made while
    // another is open cancels the earlier one.
    [[nodiscard]] virtual QFuture<QString> openFile(const QString& title, const QStringList& nameFilters);

    // Asks for a file to write, offering suggestedName in the dialog's
    // folder. The future carries the chosen path as the user typed it (the
    // caller adds a missing extension), or an empty text when cancelled.
    // Shares the one pending request with openFile.
    [[nodiscard]] virtual QFuture<QString> saveFile(const QString& title, const QStringList& nameFilters,
                                                    const QString& suggestedName);

    // The window's dialog answers the open (or save) request.
    Q_INVOKABLE void answerOpen(const QUrl& file);
    Q_INVOKABLE void cancelOpen();

signals:
    void openRequested(const QString& title, const QStringList& nameFilters);
    void saveRequested(const QString& title, const QStringList& nameFilters, const QString& suggestedName);

protected:
    explicit FileDialogs(QObject* parent = nullptr);

private:
    QFuture<QString> begin();
    [[nodiscard]] bool windowListens() const;
    void finish(const QString& path);

    std::shared_ptr<QPromise<QString>> _pending;
};

} // namespace flirtdex
