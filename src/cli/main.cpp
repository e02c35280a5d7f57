// flirtdex-cli [--demo] COMMAND …: the store's operations for scripting, on the
// world beside the program.
#include "cli/cli.h"
#include "core/app_security.h"
#include "platform/platform.h"
#include "platform/terminal.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

void printUsage(QTextStream& err)
{
    err << "Aufruf: flirtdex-cli [--demo] [--pin-stdin] BEFEHL …\n"
           "  --pin-stdin  liest die PIN der Welt als erste Zeile der Standardeingabe\n"
           "               (mit --demo zuerst die PIN der normalen Welt, dann die der Demo-Welt)\n"
           "Befehle:\n";
    for (const cli::Command& command : cli::commands())
        err << "  " << command.name << (command.usage.isEmpty() ? QString() : u" "_s + command.usage) << '\n';
}

// The longest PIN line read from standard input. Reading stops there, so a
// stream without a line break costs no more memory than this.
constexpr std::size_t maxPinLineBytes = 1024;

// One line of standard input without its line break; read byte by byte so the
// rest of the input stays for the command. Nothing when the line is longer
// than maxPinLineBytes (a "\r" before the line break does not count).
std::optional<QString> readPinLine()
{
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        if (line.size() > maxPinLineBytes)
            return std::nullopt;
        line.push_back(char(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > maxPinLineBytes)
        return std::nullopt;
    return QString::fromUtf8(line);
}

// Asks for the PIN when the open world has a lock. False (with the message on
// standard error) when the command must not run.
bool unlock(AppDatabase& database, bool pinFromStdin, QTextStream& err)
{
    if (!AppSecurity::isLockSet(database))
        return true;
    std::optional<QString> pin;
    if (pinFromStdin) {
        pin = readPinLine();
        if (!pin) {
            err << "Die PIN-Zeile ist zu lang (höchstens " << maxPinLineBytes << " Bytes).\n";
            return false;
        }
    } else {
        pin = platform::readSecretFromTerminal(u"PIN: "_s);
    }
    if (!pin) {
        err << "Diese Welt ist mit einer PIN gesperrt. Ohne Terminal gib die PIN mit --pin-stdin ein.\n";
        return false;
    }
    if (!AppSecurity::checkPinNow(database, *pin)) {
        err << "PIN ist nicht korrekt.\n";
        return false;
    }
    return true;
}

// Opens the world the command runs on. The normal world's lock comes first,
// also for the demo world: both share the pictures and the backups folder, so
// the demo world would hand them out without the normal world's PIN. A demo
// world with a lock of its own asks for that one next.
bool openWorld(AppDatabase& database, bool demo, bool pinFromStdin, QTextStream& err)
{
    (void)database.db();
    if (!unlock(database, pinFromStdin, err))
        return false;
    if (!demo)
        return true;
    database.useDemoMode(true);
    return unlock(database, pinFromStdin, err);
}

} // namespace

int main(int argc, char* argv[])
{
    flirtdex::platform::tuneAllocator();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList words = QCoreApplication::arguments().mid(1);
    bool demo = false;
    bool pinFromStdin = false;
    while (!words.isEmpty() && words.first().startsWith(u"--"_s)) {
        const QString option = words.takeFirst();
        if (option == u"--demo"_s) {
            demo = true;
        } else if (option == u"--pin-stdin"_s) {
            pinFromStdin = true;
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
    cli::Context context{database, arguments, out};
    try {
        if (!openWorld(database, demo, pinFromStdin, err))
            return 1;
        const int status = command->run(context);
        out.flush();
        return status;
    } catch (const cli::UsageError& error) {
        out.flush();
        err << QString::fromStdString(error.what()) << '\n';
        return 2;
    } catch (const StoreError& error) {
        out.flush();
        err << error.message() << '\n';
        return 1;
    }
}
