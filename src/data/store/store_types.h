#pragma once

#include "data/store/row.h"

#include <QException>
#include <QString>

namespace flirtdex {

// A failure of a store operation. The message is one German sentence that a
// screen can show behind its prefix; the detail, when there is one, is the
// technical cause in the database library's own words, for a smaller line
// beside it. Neither carries journal content or secrets.
// Derives from QException so it crosses QtConcurrent threads unchanged.
class StoreError : public QException {
public:
    explicit StoreError(QString message, QString detail = {});

    [[nodiscard]] const QString& message() const noexcept { return _message; }
    [[nodiscard]] const QString& detail() const noexcept { return _detail; }
    // The message, followed by the detail in brackets when there is one.
    [[nodiscard]] const char* what() const noexcept override { return _utf8.constData(); }

    void raise() const override { throw *this; }
    [[nodiscard]] StoreError* clone() const override { return new StoreError(*this); }

private:
    QString _message;
    QString _detail;
    QByteArray _utf8;
};

// A failure of the file system while preparing the data folder.
class FileSystemError : public StoreError {
public:
    using StoreError::StoreError;
    void raise() const override { throw *this; }
    [[nodiscard]] FileSystemError* clone() const override { return new FileSystemError(*this); }
};

} // namespace flirtdex
