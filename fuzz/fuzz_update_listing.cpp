// The update check's reading of the directory's listing page and its
// comparison of versions: the package links of any page, the newest of them,
// and the version numbers of their paths.
#include "core/app_updater.h"

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QUrl directory(u"https://updates.example.org/update/"_s);
    const QByteArray page(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QUrl> links = flirtdex::AppUpdater::zipLinks(directory, page);
    const std::optional<QUrl> newest = flirtdex::AppUpdater::newestPackageOf(directory, page);
    if (newest.has_value() != !links.isEmpty())
        std::abort();
    for (const QUrl& link : links) {
        const QString path = link.path();
        const qint64 version = flirtdex::AppUpdater::versionOf(path);
        if (version < 0 || version > flirtdex::AppUpdater::versionOf(newest->path()))
            std::abort();  // the newest package has the highest version
        const std::optional<QString> text = flirtdex::AppUpdater::versionTextOf(path);
        if (!text && version != 0)
            std::abort();
        if (text && flirtdex::AppUpdater::versionOf(*text) != version)
            std::abort();  // the shown version and the compared one are the same
    }
    // The page's text itself as a version, as the installed manifest is read.
    const QString whole = QString::fromUtf8(page);
    const std::optional<QString> text = flirtdex::AppUpdater::versionTextOf(whole);
    if (text && flirtdex::AppUpdater::versionOf(*text) != flirtdex::AppUpdater::versionOf(whole))
        std::abort();
    return 0;
}
