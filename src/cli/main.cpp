// flirtdex-cli [--demo] COMMAND …: the store's operations for scripting, on the
// world beside the program.
#include "cli/cli.h"
#include "platform/platform.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

void printUsage(QTextStream& err)
{
    err << "Aufruf: flirtdex-cli [--demo] BEFEHL …\nBefehle:\n";
    for (const cli::Command& command : cli::commands())
        err << "  " << command.name << (command.usage.isEmpty() ? QString() : u" "_s + command.usage) << '\n';
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList words = QCoreApplication::arguments().mid(1);
    bool demo = false;
    while (!words.isEmpty() && words.first().startsWith(u"--"_s)) {
        const QString option = words.takeFirst();
        if (option == u"--demo"_s) {
            demo = true;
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
