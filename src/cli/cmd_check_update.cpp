// flirtdex-cli check-update [--server URL]: runs the update check once and
// prints its result.
#include "cli/cli.h"
#include "core/app_updater.h"

#include <QEventLoop>
#include <QTimeZone>

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// https anywhere; plain http only on this machine (for testing a local mirror).
// The check applies the same rule to every address it touches after this one.
QUrl serverAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!AppUpdater::isPermittedAddress(url))
        throw UsageError(u"--server braucht eine https-Adresse (http nur für 127.0.0.1, ::1 oder localhost): "_s + text);
    return url;
}

template <typename T>
Json optionalJson(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return toJson(*value);
    else if constexpr (std::is_same_v<T, QUrl>)
        return toJson(value->toString());
    else if constexpr (std::is_same_v<T, QDateTime>)
        return toJson(value->toUTC().toString(Qt::ISODate));
    else
        return *value;
}

int runCheckUpdate(Context& context)
{
    AppUpdater::Settings settings = AppUpdater::programSettings(context.database);
    if (const std::optional<QString> server = context.arguments.takeOption(u"--server"_s))
        settings.directory = serverAddress(*server);
    context.arguments.expectEnd();

    AppUpdater updater(context.database, settings);
    QFuture<UpdateCheck> future = updater.check();
    QEventLoop loop;
    future.then(&loop, [&loop](const UpdateCheck&) { loop.quit(); });
    if (!future.isFinished())
        loop.exec();
    const UpdateCheck result = future.result();

    Json out = Json::object();
    out["available"] = result.available;
    out["message"] = toJson(result.message);
    out["version"] = optionalJson(result.version);
    out["publishedAt"] = optionalJson(result.publishedAt);
    out["size"] = optionalJson(result.size);
    out["token"] = optionalJson(result.token);
    out["uri"] = optionalJson(result.uri);
    out["identifier"] = toJson(result.identifier());
    printJson(context.out, out);
    return 0;
}

const Registrar checkUpdate({u"check-update"_s, u"[--server URL]"_s, runCheckUpdate});

} // namespace
} // namespace flirtdex::cli
