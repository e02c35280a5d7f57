#pragma once

#include "states/page_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The base of the person page's parts that show one person's records (tabs,
// cards, dialogs): the person's id, and a reload when it changes while shown.
class PersonTabState : public flirtdex::PageState {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY personIdChanged)

public:
    [[nodiscard]] const QString& personId() const { return _personId; }
    void setPersonId(const QString& id);

signals:
    void personIdChanged();

protected:
    using PageState::PageState;

private:
    QString _personId;
};

} // namespace flirtdex
