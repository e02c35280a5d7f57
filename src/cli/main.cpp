// flirtdex-cli [--demo] COMMAND …: the store's operations for scripting, on the
// world beside the program.
#include "cli/cli.h"
#include "core/app_security.h"
#include "platform/platform.h"
#include "platform/terminal.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

void printUsage(QTextStream& err)
{
    err << "Aufruf: flirtdex-cli [--demo] [--pin-stdin] BEFEHL …\n"
           "  --pin-stdin  liest die PIN der Welt als erste Zeile der Standardeingabe\n"
           "Befehle:\n";
    for (const cli::Command& command : cli::commands())
        err << "  " << command.name << (command.usage.isEmpty() ? QString() : u" "_s + command.usage) << '\n';
}

// One line of standard input without its line break; read byte by byte so the
// rest of the input stays for the command.
QString readPinLine()
{
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(char(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line);
}

// Asks for the PIN when the open world has a lock. False (with the message on
// standard error) when the command must not run.
bool unlock(AppDatabase& database, bool pinFromStdin, QTextStream& err)
{
    if (!AppSecurity::isLockSet(database))
        return true;
    std::optional<QString> pin;
    if (pinFromStdin)
        pin = readPinLine();
    else
        pin = platform::readSecretFromTerminal(u"PIN: "_s);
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
        if (demo)
            database.useDemoMode(true);
        else
            (void)database.db();
        if (!unlock(database, pinFromStdin, err))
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
        // The sentence, with the technical cause in brackets when there is one.
        err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
