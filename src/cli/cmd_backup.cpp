// flirtdex-cli backup export|inspect|restore: backup files from scripts.
#include "cli/cli.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// Call this after the action word has been taken, since it returns the first positional that is
// left.
QString requirePath(Arguments& arguments)
{
    const std::optional<QString> path = arguments.takePositional();
    if (!path)
        throw UsageError(u"Der Pfad der Backup-Datei fehlt."_s);
    return *path;
}

Json infoJson(const AppDatabase::BackupInfo& info)
{
    Json object = Json::object();
    // A backup without a creation time still gets the key, with null as its value, so scripts can
    // rely on its presence.
    object["createdAt"] = info.createdAt ? toJson(timestamp(*info.createdAt)) : Json(nullptr);
    object["schemaVersion"] = info.schemaVersion;
    object["recordCount"] = info.recordCount;
    object["mediaCount"] = info.mediaCount;
    return object;
}

// The secret of an encrypted backup: its recovery code from standard input
// with --recovery-stdin, else its PIN as every PIN is asked for. Nothing for
// a plain backup.
std::optional<AppDatabase::BackupSecret> backupSecret(Context& context, const QString& path, bool recoveryFromStdin)
{
    if (!AppDatabase::isEncryptedBackup(path))
        return std::nullopt;
    if (recoveryFromStdin) {
        const std::optional<QString> code = SecretInput(true).read({});
        return AppDatabase::BackupSecret{crypto::Slot::RecoveryCode, code.value_or(QString())};
    }
    const std::optional<QString> pin = context.secrets.read(u"PIN des Backups: "_s);
    if (!pin)
        throw StoreError(
            u"Dieses Backup ist verschlüsselt. Ohne Terminal gib die PIN mit --pin-stdin oder den Wiederherstellungscode mit --recovery-stdin ein."_s);
    return AppDatabase::BackupSecret{crypto::Slot::Secret, *pin};
}

int runBackup(Context& context)
{
    Arguments& arguments = context.arguments;
    const std::optional<QString> action = arguments.takePositional();
    if (action == u"export"_s) {
        AppDatabase::BackupTarget target;
        target.automatic = arguments.takeFlag(u"--automatic"_s);
        target.destinationPath = arguments.takePositional().value_or(QString());
        arguments.expectEnd();
        context.out << context.database.exportBackup(target) << u'\n';
        return 0;
    }
    if (action == u"inspect"_s) {
        const bool recovery = arguments.takeFlag(u"--recovery-stdin"_s);
        const QString path = requirePath(arguments);
        arguments.expectEnd();
        const auto secret = backupSecret(context, path, recovery);
        printJson(context.out, infoJson(context.database.inspectBackup(path, secret)));
        return 0;
    }
    if (action == u"restore"_s) {
        const bool recovery = arguments.takeFlag(u"--recovery-stdin"_s);
        const QString path = requirePath(arguments);
        arguments.expectEnd();
        const auto secret = backupSecret(context, path, recovery);
        const AppDatabase::BackupInfo info = context.database.inspectBackup(path, secret);
        if (context.damagedWorld) {
            // Only once the backup passed every check: the damaged file is
            // kept, and the restore starts from a new one.
            const bool encrypted = context.database.isEncrypted();
            (void)context.database.setDamagedFileAside();
            context.out << (encrypted ? u"Die verschlüsselte Datenbank liegt jetzt mit ihrer Schlüsseldatei unter „"_s
                                            + context.database.damagedFileAside() + u"“."_s
                                      : context.database.damagedFileNotice())
                        << u'\n';
        }
        context.database.restoreBackup(path, secret);
        context.out << u"Backup wiederhergestellt: "_s << info.recordCount << u" Datensätze, "_s << info.mediaCount
                    << u" Mediendateien."_s << u'\n';
        return 0;
    }
    throw UsageError(u"Aufruf: backup export [PFAD] [--automatic] | backup inspect PFAD [--recovery-stdin] | backup restore PFAD [--recovery-stdin]"_s);
}

// An inspection reads only the file it is given; a restore replaces the world
// and its lock, and needs neither its PIN nor a readable file.
Access accessOf(const QStringList& words)
{
    const QString action = words.value(0);
    if (action == u"inspect"_s)
        return Access::None;
    if (action == u"restore"_s)
        return Access::Restore;
    return Access::Unlocked;
}

const Registrar backup(
    {u"backup"_s, u"export [PFAD] [--automatic] | inspect PFAD [--recovery-stdin] | restore PFAD [--recovery-stdin]"_s, runBackup, accessOf});

} // namespace
} // namespace flirtdex::cli
