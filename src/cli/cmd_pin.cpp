// flirtdex-cli pin set|clear: the PIN lock from scripts, with the rules of the
// set-up and switch-off dialogs.
#include "cli/cli.h"
#include "core/app_security.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

QString readNewPin(const SecretInput& secrets, const QString& prompt)
{
    const std::optional<QString> pin = secrets.read(prompt);
    if (!pin)
        throw StoreError(u"Ohne Terminal gib die neue PIN mit --pin-stdin ein."_s);
    return *pin;
}

int runPin(Context& context)
{
    Arguments& arguments = context.arguments;
    const std::optional<QString> action = arguments.takePositional();
    arguments.expectEnd();
    AppDatabase& database = context.database;
    if (action == u"set"_s) {
        // A lock that exists is replaced: the world was opened with its PIN.
        const QString pin = readNewPin(context.secrets, u"Neue PIN (mindestens 4 Zeichen): "_s);
        const QString repeated = readNewPin(context.secrets, u"Neue PIN wiederholen: "_s);
        if (const std::optional<QString> refusal = AppSecurity::refuseNewPin(pin, repeated))
            throw StoreError(*refusal);
        const QString code = AppSecurity::configurePinNow(database, pin);
        context.out << u"PIN-Sperre ist aktiviert.\n"_s;
        if (!code.isEmpty()) {
            // Shown this once: the key file keeps only what the code opens.
            context.out << u"Die Daten dieser Welt sind jetzt verschlüsselt.\n"_s
                        << u"Wiederherstellungscode (nur jetzt angezeigt, bitte notieren): "_s << code << u'\n'
                        << u"Ohne PIN und ohne Wiederherstellungscode sind die Daten verloren.\n"_s;
        }
        if (const QString notice = database.plainBackupsNotice(); !notice.isEmpty())
            context.out << notice << u'\n';
        return 0;
    }
    if (action == u"clear"_s) {
        if (!AppSecurity::isLockSet(database))
            throw StoreError(u"Keine PIN-Sperre eingerichtet."_s);
        // The current PIN is the one the world was opened with; switching off
        // checks it again, as the dialog does.
        if (!context.currentPin || !AppSecurity::disablePinNow(database, *context.currentPin))
            throw StoreError(u"PIN ist nicht korrekt."_s);
        context.out << u"PIN-Sperre deaktiviert.\n"_s;
        return 0;
    }
    throw UsageError(u"Aufruf: pin set | pin clear"_s);
}

const Registrar pin({u"pin"_s, u"set | clear"_s, runPin});

// How a world is opened when its PIN is lost. The code itself is shown once,
// when the lock is set; nothing keeps it.
int runRecoveryCode(Context& context)
{
    context.arguments.expectEnd();
    context.out << u"Der Wiederherstellungscode wurde beim Einrichten der PIN-Sperre einmal angezeigt.\n"_s
                << u"Mit ihm öffnet jeder Befehl die verschlüsselte Welt ohne PIN, zum Beispiel:\n"_s
                << u"  flirtdex-cli --recovery-stdin pin set\n"_s
                << u"liest den Code aus der ersten Zeile der Standardeingabe (ohne Terminal) und setzt danach eine neue PIN.\n"_s;
    return 0;
}

const Registrar recoveryCode({u"recovery-code"_s, QString(), runRecoveryCode,
                              [](const QStringList&) { return Access::None; }});

} // namespace
} // namespace flirtdex::cli
