// flirtdex-cli [--demo] COMMAND …: the store's operations for scripting, on the
// world beside the program.
#include "cli/cli.h"
#include "core/app_security.h"
#include "core/unlock_attempts.h"
#include "platform/platform.h"

#include <QCoreApplication>

#include <optional>

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

void printUsage(QTextStream& err)
{
    err << "Aufruf: flirtdex-cli [--demo] [--pin-stdin] [--recovery-stdin] BEFEHL …\n"
           "  --pin-stdin       liest PINs zeilenweise aus der Standardeingabe, zuerst die PIN der Welt\n"
           "                    (mit --demo zuerst die PIN der normalen Welt, dann die der Demo-Welt)\n"
           "  --recovery-stdin  öffnet die verschlüsselte Welt mit dem Wiederherstellungscode statt der\n"
           "                    PIN; er steht in der ersten Zeile der Standardeingabe\n"
           "Befehle:\n";
    for (const cli::Command& command : cli::commands())
        err << "  " << command.name << (command.usage.isEmpty() ? QString() : u" "_s + command.usage) << '\n';
}

// The PIN prompt's sentence when no terminal can ask.
QString noTerminalForPin()
{
    return u"Diese Welt ist mit einer PIN gesperrt. Ohne Terminal gib die PIN mit --pin-stdin ein."_s;
}

// Tells once, on standard error, the recovery code of a world that was just
// encrypted.
void tellRecoveryCode(const QString& code, QTextStream& err)
{
    if (code.isEmpty())
        return;
    err << "Die Daten dieser Welt sind jetzt verschlüsselt. Wiederherstellungscode (nur jetzt angezeigt, bitte "
           "notieren): "
        << code << '\n'
        << "Ohne PIN und ohne Wiederherstellungscode sind die Daten verloren.\n";
    err.flush();
}

// Asks for the PIN and checks it; throws StoreError when none comes or it is
// wrong.
// Reads a secret and checks it under the same count of wrong tries as the
// window's prompt: a script cannot guess faster than a person at the window.
// A try counts as wrong until it proved right, so a killed check counts too.
QString checkedSecret(AppDatabase& database, const cli::SecretInput& secrets, const QString& prompt,
                      const QString& missing, const QString& wrong, const std::function<bool(const QString&)>& right)
{
    UnlockAttempts attempts(UnlockAttempts::fileBeside(database.databasePath()), database.clock());
    if (const std::chrono::seconds wait = attempts.remaining(); wait > std::chrono::seconds{0})
        throw StoreError(u"Zu viele Fehlversuche. Nächster Versuch in %1."_s.arg(unlockCountdown(wait)));
    const std::optional<QString> secret = secrets.read(prompt);
    if (!secret)
        throw StoreError(missing);
    attempts.recordFailure();
    if (!right(*secret))
        throw StoreError(wrong);
    attempts.recordSuccess();
    return *secret;
}

QString askPin(AppDatabase& database, const cli::SecretInput& secrets)
{
    return checkedSecret(database, secrets, u"PIN: "_s, noTerminalForPin(), u"PIN ist nicht korrekt."_s,
                         [&](const QString& pin) { return AppSecurity::checkPinNow(database, pin); });
}

// Asks for the PIN (or, with fromRecovery, the recovery code) of an encrypted
// world and gives the store its key, before anything of it is read.
std::optional<QString> unlockEncrypted(AppDatabase& database, const cli::SecretInput& secrets, bool fromRecovery)
{
    if (fromRecovery) {
        (void)checkedSecret(database, secrets, u"Wiederherstellungscode: "_s,
                            u"Ohne Terminal gib den Wiederherstellungscode mit --recovery-stdin ein."_s,
                            u"Der Wiederherstellungscode ist nicht korrekt."_s, [&](const QString& code) {
                                return AppSecurity::unlockWithRecoveryCodeNow(database, code);
                            });
        return std::nullopt;
    }
    return askPin(database, secrets);
}

// Asks for the PIN when the open, plain world has a lock and gives it back;
// nothing without a lock. The lock of an older version's normal world is
// turned into the encryption on this first unlock. Throws StoreError when
// the command must not run.
std::optional<QString> unlock(AppDatabase& database, const cli::SecretInput& secrets, QTextStream& err)
{
    if (!AppSecurity::isLockSet(database))
        return std::nullopt;
    const QString pin = askPin(database, secrets);
    tellRecoveryCode(AppSecurity::migrateLegacyLockNow(database, pin), err);
    return pin;
}

// Opens the world the command runs on and gives back its PIN (nothing when it
// has no lock, or was opened with the recovery code). The normal world's lock
// comes first, also for the demo world: both share the pictures and the
// backups folder, so the demo world would hand them out without the normal
// world's PIN. A demo world with a lock of its own asks for that one next.
// Throws StoreError when the command must not run.
std::optional<QString> openWorld(AppDatabase& database, bool demo, const cli::SecretInput& secrets,
                                 bool fromRecovery, QTextStream& err)
{
    std::optional<QString> pin;
    if (AppSecurity::isEncryptedLock(database)) {
        pin = unlockEncrypted(database, secrets, fromRecovery);
        (void)database.db();
    } else {
        (void)database.db();
        pin = unlock(database, secrets, err);
    }
    if (!demo)
        return pin;
    database.useDemoMode(true);
    return unlock(database, secrets, err);
}

// Opens the normal world for a restore, without its PIN; false when its file
// is damaged or encrypted.
bool openForRestore(AppDatabase& database)
{
    try {
        (void)database.db();
        return true;
    } catch (const DamagedDatabaseError&) {
        return false;
    } catch (const LockedWorldError&) {
        // Encrypted and its secret not given: the restore sets it aside with
        // its key file, as a damaged one, and starts from a new file.
        return false;
    }
}

// What the user must know about the opened file, on standard error, after the
// command's output.
void tellAboutTheFile(AppDatabase& database, QTextStream& err)
{
    if (!database.isOpen())
        return;
    for (const QString& notice : {database.newerSchemaNotice(), database.readOnlyNotice()}) {
        if (!notice.isEmpty())
            err << notice << '\n';
    }
    err.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    flirtdex::platform::disableCoreDumps();
    flirtdex::platform::tuneAllocator();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList words = QCoreApplication::arguments().mid(1);
    bool demo = false;
    bool pinFromStdin = false;
    bool recoveryFromStdin = false;
    while (!words.isEmpty() && words.first().startsWith(u"--"_s)) {
        const QString option = words.takeFirst();
        if (option == u"--demo"_s) {
            demo = true;
        } else if (option == u"--pin-stdin"_s) {
            pinFromStdin = true;
        } else if (option == u"--recovery-stdin"_s) {
            recoveryFromStdin = true;
        } else if (option == u"--help"_s) {
            printUsage(out);
            return 0;
        } else {
            err << "Unbekannte Option: " << option << '\n';
            printUsage(err);
            return 2;
        }
    }
    if (words.isEmpty()) {
        printUsage(err);
        return 2;
    }
    const QString name = words.takeFirst();
    const auto& all = cli::commands();
    const auto command = std::find_if(all.begin(), all.end(), [&](const cli::Command& c) { return c.name == name; });
    if (command == all.end()) {
        err << "Unbekannter Befehl: " << name << '\n';
        printUsage(err);
        return 2;
    }

    AppDatabase database(platform::programFolder());
    AppDatabase::setInstance(&database);
    cli::Arguments arguments(words);
    const cli::SecretInput secrets(pinFromStdin || recoveryFromStdin);
    cli::Context context{database, arguments, out, secrets, std::nullopt};
    try {
        cli::Access access = command->access ? command->access(words) : cli::Access::Unlocked;
        // The demo world shares the normal world's pictures: replacing them
        // still takes the normal world's PIN.
        if (access == cli::Access::Restore && demo)
            access = cli::Access::Unlocked;
        switch (access) {
        case cli::Access::Unlocked:
            context.currentPin = openWorld(database, demo, secrets, recoveryFromStdin, err);
            break;
        case cli::Access::Restore:
            context.damagedWorld = !openForRestore(database);
            break;
        case cli::Access::None:
            break;
        }
        const int status = command->run(context);
        out.flush();
        // After a success only: a failure stays one sentence.
        tellAboutTheFile(database, err);
        return status;
    } catch (const cli::UsageError& error) {
        out.flush();
        err << QString::fromStdString(error.what()) << '\n';
        return 2;
    } catch (const StoreError& error) {
        out.flush();
        // The sentence, with the technical cause in brackets when there is one.
        err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
