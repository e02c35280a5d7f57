#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The ten pages of the main window, in navigation order. QML reads them as
// AppPage.People and so on (a plain "Page" would hide the Controls type).
namespace pages {
Q_NAMESPACE
QML_NAMED_ELEMENT(AppPage)

enum class Page {
    Dashboard,
    People,
    Timeline,
    Rankings,
    Flirtdex,
    Interview,
    Statistics,
    Achievements,
    Backup,
    Settings,
};
Q_ENUM_NS(Page)

inline constexpr int count = 10;

} // namespace pages

using pages::Page;

} // namespace flirtdex
