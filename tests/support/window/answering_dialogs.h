#pragma once

// File dialogs that answer every request at once with a fixed path (empty:
// cancelled), remembering what was asked.

#include "platform/file_dialogs.h"

#include <QFuture>
#include <QString>
#include <QStringList>

namespace flirtdex::test {

class AnsweringDialogs : public FileDialogs {
public:
    QFuture<QString> openFile(const QString& title, const QStringList& nameFilters) override
    {
        titles << title;
        filters = nameFilters;
        return QtFuture::makeReadyFuture(answer);
    }
    QFuture<QString> saveFile(const QString& title, const QStringList& nameFilters, const QString& suggested) override
    {
        titles << title;
        filters = nameFilters;
        suggestedName = suggested;
        return QtFuture::makeReadyFuture(answer);
    }

    QString answer;
    QString suggestedName;
    QStringList titles;
    QStringList filters;
};

} // namespace flirtdex::test
