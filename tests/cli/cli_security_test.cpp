// flirtdex-cli: the PIN before any command, setting and clearing it, and the
// update check.
#include "core/app_security.h"
#include "data/store/settings_keys.h"
#include "platform/file_lock.h"
#include "support/cli_runner.h"
#include "support/update_server.h"
#include "support/world.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QDateTime>

#include <gtest/gtest.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// A copy of the portable folder; the PIN is set up through the store.
class Cli : public ::testing::Test {
protected:
    PortableCopy::Result run(const QStringList& arguments, const QByteArray& input = {})
    {
        return program.cli(arguments, input);
    }

    void lockWith(const QString& pin)
    {
        AppDatabase database(program.folder());
        QObject context;
        QFuture<QString> done = AppSecurity::configurePin(database, pin, &context);
        ASSERT_TRUE(waitFor(done));
    }

    // The raw database file, for comparing its content before and after a call that must not
    // write.
    QByteArray databaseBytes() const { return readFile(program.dataFolder() + u"/flirtdex.sqlite"_s); }

    // The exit code is that of the command, which the Python script passes on as its own.
    struct Typed {
        int exitCode = -1;
        QByteArray shown;  // everything the terminal showed
    };
    // Runs the command on a terminal of its own (Python's pty module): waits
    // for each prompt in turn and types its answer.
    Typed onTerminal(const QStringList& arguments, const QList<QPair<QString, QString>>& answers)
    {
        // The child process gets the new terminal, while the parent reads what it shows and types.
        // An answer is sent once its prompt has appeared, because text typed before the program
        // turns echo off would be shown. The start position moves behind each prompt found, so a
        // later prompt cannot match older output. A read error counts as the end, since Linux
        // reports one when the child closes its side. If a prompt never comes, typing stops and
        // the rest of the output is still collected.
        const QString script = uR"(
import json, os, pty, sys
program, arguments, answers = json.loads(sys.argv[1])
pid, fd = pty.fork()
if pid == 0:
    os.execv(program, [program] + arguments)
shown = b""
def more():
    global shown
    try:
        chunk = os.read(fd, 1024)
    except OSError:
        chunk = b""
    shown += chunk
    return chunk
start = 0
for prompt, answer in answers:
    prompt = prompt.encode()
    while prompt not in shown[start:] and more():
        pass
    if prompt not in shown[start:]:
        break
    start = shown.index(prompt, start) + len(prompt)
    os.write(fd, answer.encode() + b"\n")
while more():
    pass
sys.stdout.buffer.write(shown)
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
)"_s;
        QJsonArray pairs;
        for (const auto& [prompt, answer] : answers)
            pairs.append(QJsonArray{prompt, answer});
        // Program, arguments and answers travel as one JSON argument, sys.argv[1] in the script,
        // so blanks and quotes in them need no escaping.
        const QJsonArray call{QString(program.folder() + u"/flirtdex-cli"_s), QJsonArray::fromStringList(arguments), pairs};
        QProcess terminal;
        terminal.start(u"python3"_s, {u"-c"_s, script, QString::fromUtf8(QJsonDocument(call).toJson())});
        // The time limit also ends a wait for a prompt that a still running program never shows.
        EXPECT_TRUE(terminal.waitForFinished(60000));
        return {terminal.exitCode(), terminal.readAllStandardOutput()};
    }

    PortableCopy program;
};

TEST_F(Cli, WorldWithoutPinAsksNothing)
{
    const auto result = run({u"info"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(result.out).isObject());
}

TEST_F(Cli, PinFromStandardInput)
{
    // The blank inside the PIN makes it visible if the program drops or trims characters.
    lockWith(u"12 34"_s);
    const QByteArray before = databaseBytes();
    // The line ending, LF or CRLF, is not part of the PIN; everything before it is. Empty input is
    // treated like a wrong PIN.
    const struct {
        QByteArray input;
        int exitCode;
        QByteArray err;
    } cases[] = {
        {"12 34\n", 0, {}},
        {"12 34\r\n", 0, {}},
        {"1234\n", 1, "PIN ist nicht korrekt.\n"},
        {"12 34 \n", 1, "PIN ist nicht korrekt.\n"},  // exactly as typed: the blank counts
        {"", 1, "PIN ist nicht korrekt.\n"},
    };
    for (const auto& c : cases) {
        const auto result = run({u"--pin-stdin"_s, u"info"_s}, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.input.toStdString();
        if (c.exitCode == 0) {
            EXPECT_TRUE(QJsonDocument::fromJson(result.out).isObject());
        } else {
            EXPECT_EQ(result.err, c.err);
            EXPECT_TRUE(result.out.isEmpty());
        }
    }
    // Neither a correct nor a wrong PIN may change the database file when the command is just
    // info.
    EXPECT_EQ(databaseBytes(), before);
}

// A line longer than 1 KB is refused without being read to its end; a PIN of
// exactly 1 KB still unlocks.
TEST_F(Cli, PinLineIsCappedAtOneKilobyte)
{
    const QByteArray longest(1024, 'k');
    lockWith(QString::fromLatin1(longest));
    // The cap covers the PIN without its line ending: 1024 bytes plus CRLF unlock, 1025 bytes are
    // refused with a message of their own. The last input is 8 MiB with no line end at all, so a
    // reader that waited for one would have to take in everything.
    const struct {
        QByteArray input;
        int exitCode;
        QByteArray err;
    } cases[] = {
        {longest + "\r\n", 0, {}},
        {longest + "k\n", 1, "Die PIN-Zeile ist zu lang (höchstens 1024 Bytes).\n"},
        {QByteArray(8 << 20, 'k'), 1, "Die PIN-Zeile ist zu lang (höchstens 1024 Bytes).\n"},
    };
    for (const auto& c : cases) {
        const auto result = run({u"--pin-stdin"_s, u"info"_s}, c.input);
        // Prints the size and not the input, which can be megabytes long.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.input.size();
        EXPECT_EQ(result.err, c.err);
        // Standard output must be empty exactly when the call fails.
        EXPECT_EQ(result.out.isEmpty(), c.exitCode != 0);
    }
}

// The pictures and the backups folder are shared by both worlds: while the
// normal world is locked, the demo world hands none of them out and replaces
// none of them without the normal world's PIN.
TEST_F(Cli, DemoWorldAsksForTheNormalWorldsPin)
{
    writeFile(program.dataFolder() + u"/media/private.jpg"_s, "private picture");
    const auto exported = run({u"backup"_s, u"export"_s, program.folder() + u"/before.kfxbackup"_s});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    lockWith(u"2468"_s);
    // The lock's own safety backup, written before it encrypted the world.
    const qsizetype backups = QDir(program.dataFolder() + u"/backups"_s).entryList(QDir::Files).size();
    // The lock encrypted the picture too; nothing may replace it.
    const QByteArray picture = readFile(program.dataFolder() + u"/media/private.jpg"_s);
    const QString target = program.folder() + u"/demo.kfxbackup"_s;
    const QList<QStringList> commands = {
        {u"--demo"_s, u"--pin-stdin"_s, u"info"_s},
        {u"--demo"_s, u"--pin-stdin"_s, u"backup"_s, u"export"_s, target},
        {u"--demo"_s, u"--pin-stdin"_s, u"backup"_s, u"restore"_s, program.folder() + u"/before.kfxbackup"_s},
    };
    for (const QStringList& command : commands) {
        for (const QByteArray& input : {QByteArray(), QByteArray("1357\n")}) {
            const auto result = run(command, input);
            EXPECT_EQ(result.exitCode, 1) << command.join(u' ').toStdString();
            EXPECT_EQ(result.err, "PIN ist nicht korrekt.\n");
            EXPECT_TRUE(result.out.isEmpty());
            // Each try from a fresh count: the wait after wrong PINs has a test of its own.
            QFile::remove(program.dataFolder() + u"/flirtdex.sqlite.attempts"_s);
        }
    }
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(program.dataFolder() + u"/backups"_s).entryList(QDir::Files).size(), backups);
    EXPECT_EQ(readFile(program.dataFolder() + u"/media/private.jpg"_s), picture);

    const auto unlocked = run({u"--demo"_s, u"--pin-stdin"_s, u"backup"_s, u"export"_s, target}, "2468\n");
    EXPECT_EQ(unlocked.exitCode, 0) << unlocked.err.toStdString();
    EXPECT_TRUE(QFile::exists(target));

    // A demo world with a lock of its own asks for it after the normal world's.
    {
        AppDatabase database(program.folder());
        database.useDemoMode(true);
        QObject context;
        ASSERT_TRUE(waitFor(AppSecurity::configurePin(database, u"9999"_s, &context)));
    }
    EXPECT_EQ(run({u"--demo"_s, u"--pin-stdin"_s, u"info"_s}, "2468\n").exitCode, 1);
    EXPECT_EQ(run({u"--demo"_s, u"--pin-stdin"_s, u"info"_s}, "9999\n2468\n").exitCode, 1);
    const auto both = run({u"--demo"_s, u"--pin-stdin"_s, u"info"_s}, "2468\n9999\n");
    EXPECT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(both.out).object().value(u"demo"_s), true);
}

// The command line counts wrong PINs in the same file as the window: after
// five, even the right PIN waits, and the wait is over by the file's clock.
TEST_F(Cli, WrongPinsMakeTheNextTryWait)
{
    lockWith(u"2468"_s);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "1111\n").err, "PIN ist nicht korrekt.\n");
    const auto waiting = run({u"--pin-stdin"_s, u"info"_s}, "2468\n");
    EXPECT_EQ(waiting.exitCode, 1);
    EXPECT_TRUE(waiting.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(waiting.err).contains(
        QRegularExpression(u"^Zu viele Fehlversuche. Nächster Versuch in 0:[23][0-9].\n$"_s)))
        << waiting.err.toStdString();

    // The same five failures, the last one 31 seconds ago.
    const QString attempts = program.dataFolder() + u"/flirtdex.sqlite.attempts"_s;
    const qint64 before = QDateTime::currentMSecsSinceEpoch() - 31'000;
    writeFile(attempts, "{\"failures\":5,\"last_failure_ms\":" + QByteArray::number(before) + "}");
    const auto unlocked = run({u"--pin-stdin"_s, u"info"_s}, "2468\n");
    EXPECT_EQ(unlocked.exitCode, 0) << unlocked.err.toStdString();
    EXPECT_FALSE(QFile::exists(attempts));
}

TEST_F(Cli, WithoutTerminalAndWithoutPinStdinNothingRuns)
{
    lockWith(u"1234"_s);
    // The correct PIN waits on standard input, but without --pin-stdin it is not accepted; the
    // message names the option.
    const auto result = run({u"info"_s}, "1234\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("--pin-stdin")) << result.err.toStdString();
}

TEST_F(Cli, PinFromTheTerminalIsNotEchoed)
{
    lockWith(u"4711"_s);
    const struct {
        QString pin;
        int exitCode;
        QByteArray shows;
    } cases[] = {{u"4711"_s, 0, "schemaVersion"}, {u"0815"_s, 1, "PIN ist nicht korrekt."}};
    // The terminal output includes anything echoed, so a PIN found in it was shown while being
    // typed. The wrong PIN is checked as well as the right one.
    for (const auto& c : cases) {
        const Typed typed = onTerminal({u"info"_s}, {{u"PIN: "_s, c.pin}});
        EXPECT_EQ(typed.exitCode, c.exitCode) << typed.shown.toStdString();
        EXPECT_TRUE(typed.shown.contains(c.shows)) << typed.shown.toStdString();
        EXPECT_FALSE(typed.shown.contains(c.pin.toUtf8())) << "the PIN was echoed: " << typed.shown.toStdString();
    }
}

TEST_F(Cli, PinSetAndClearOnTheTerminal)
{
    // The world has no lock yet, so no current PIN is asked for, just the new one and its
    // repetition.
    const Typed set = onTerminal({u"pin"_s, u"set"_s}, {{u"Neue PIN (mindestens 4 Zeichen): "_s, u"Kiwi-93"_s},
                                                        {u"Neue PIN wiederholen: "_s, u"Kiwi-93"_s}});
    EXPECT_EQ(set.exitCode, 0) << set.shown.toStdString();
    EXPECT_TRUE(set.shown.contains("PIN-Sperre ist aktiviert.")) << set.shown.toStdString();
    EXPECT_FALSE(set.shown.contains("Kiwi")) << "the PIN was echoed: " << set.shown.toStdString();
    // A PIN set on the terminal must unlock through standard input too, so both ways have to read
    // it alike.
    EXPECT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "Kiwi-93\n").exitCode, 0);

    const Typed clear = onTerminal({u"pin"_s, u"clear"_s}, {{u"PIN: "_s, u"Kiwi-93"_s}});
    EXPECT_EQ(clear.exitCode, 0) << clear.shown.toStdString();
    EXPECT_TRUE(clear.shown.contains("PIN-Sperre deaktiviert.")) << clear.shown.toStdString();
    // Runs without any PIN again, which proves that the lock is really gone.
    EXPECT_EQ(run({u"info"_s}).exitCode, 0);
}

TEST_F(Cli, PinSetFromStandardInputNeedsTwoEqualLinesOfFourCharacters)
{
    const QByteArray refused = "PINs müssen übereinstimmen und mindestens 4 Zeichen haben.\n";
    const struct {
        QByteArray input;
        int exitCode;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        {"123\n123\n", 1, {}, refused},
        {"1234\n12345\n", 1, {}, refused},
        {"1234\n1234 \n", 1, {}, refused},  // exactly as typed: the blank counts
        {"1234\n", 1, {}, refused},         // the repetition is missing
        {"1234\n1234\n", 0, "PIN-Sperre ist aktiviert.\nDie Daten dieser Welt sind jetzt verschlüsselt.\n", {}},
    };
    for (const auto& c : cases) {
        const auto result = run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.input.toStdString();
        // After the two sentences: the recovery code, shown this once.
        EXPECT_EQ(result.out.left(c.out.size()), c.out) << c.input.toStdString();
        EXPECT_EQ(result.out.contains("Wiederherstellungscode"), c.exitCode == 0) << result.out.toStdString();
        EXPECT_EQ(result.err, c.err) << c.input.toStdString();
    }
    EXPECT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "1234\n").exitCode, 0);
    EXPECT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "1235\n").exitCode, 1);

    // Without a terminal the new PIN can only come from standard input.
    const auto noTerminal = run({u"pin"_s, u"set"_s});
    EXPECT_EQ(noTerminal.exitCode, 1);
    EXPECT_TRUE(noTerminal.err.contains("--pin-stdin")) << noTerminal.err.toStdString();
}

TEST_F(Cli, PinSetAndClearOnALockedWorldNeedTheCurrentPin)
{
    lockWith(u"1234"_s);
    const QByteArray before = databaseBytes();
    // The first line is checked as the current PIN. "0000" is wrong, so the valid pair after it
    // must not be stored, and the bytes compared below stay the same.
    const auto wrongSet = run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, "0000\n5555\n5555\n");
    EXPECT_EQ(wrongSet.exitCode, 1);
    EXPECT_EQ(wrongSet.err, "PIN ist nicht korrekt.\n");
    const auto wrongClear = run({u"--pin-stdin"_s, u"pin"_s, u"clear"_s}, "5555\n");
    EXPECT_EQ(wrongClear.exitCode, 1);
    EXPECT_EQ(wrongClear.err, "PIN ist nicht korrekt.\n");
    EXPECT_EQ(databaseBytes(), before);

    // The current PIN first, then the new one twice: it replaces the old one.
    const auto replaced = run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, "1234\n5555 \n5555 \n");
    // The new PIN ends in a blank, which has to survive storing: the old PIN fails afterwards and
    // "5555 " with its blank unlocks.
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "1234\n").exitCode, 1);
    EXPECT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "5555 \n").exitCode, 0);

    const auto cleared = run({u"--pin-stdin"_s, u"pin"_s, u"clear"_s}, "5555 \n");
    EXPECT_EQ(cleared.exitCode, 0) << cleared.err.toStdString();
    EXPECT_EQ(cleared.out, "PIN-Sperre deaktiviert.\n");
    AppDatabase database(program.folder());
    // Clearing removes both settings altogether; has_value() would still be true for one stored as
    // empty text.
    EXPECT_FALSE(database.setting(keys::pinHash).has_value());
    EXPECT_FALSE(database.setting(keys::pinSalt).has_value());

    // Without a lock the command reports that at once and needs neither a terminal nor
    // --pin-stdin.
    const auto nothingToClear = run({u"pin"_s, u"clear"_s});
    EXPECT_EQ(nothingToClear.exitCode, 1);
    EXPECT_EQ(nothingToClear.err, "Keine PIN-Sperre eingerichtet.\n");
    // No action, an unknown action and a surplus word are usage errors. The last one means that a
    // PIN cannot be given as an argument.
    for (const QStringList& words : {QStringList{u"pin"_s}, QStringList{u"pin"_s, u"reset"_s},
                                     QStringList{u"pin"_s, u"set"_s, u"1234"_s}})
        EXPECT_EQ(run(words).exitCode, 2) << words.join(u' ').toStdString();
}

// The window has the journal open while the command line would replace its
// file: the command line refuses and leaves everything as it was, so nothing
// the window writes goes into a file that is no longer the journal. Once the
// window has closed, the same command encrypts.
TEST_F(Cli, PinSetAndClearWaitForTheWindowToCloseTheJournal)
{
    auto window = std::make_unique<AppDatabase>(program.folder());
    window->savePerson({{u"name"_s, u"Vor dem Befehl"_s}});
    const QString refusal =
        u"Das Journal ist noch in einem anderen Programm geöffnet. Schließe es, bevor du die PIN-Sperre einrichtest oder entfernst.\n"_s;

    const auto set = run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, "Kiwi-93\nKiwi-93\n");
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(set.err), refusal);
    EXPECT_TRUE(databaseBytes().startsWith("SQLite format 3"));
    EXPECT_FALSE(QFile::exists(program.dataFolder() + u"/flirtdex.sqlite.keys"_s));
    EXPECT_EQ(QDir(program.dataFolder() + u"/backups"_s).entryList(QDir::Files).size(), 0);
    // The window goes on writing into the journal the command line reads.
    window->savePerson({{u"name"_s, u"Nach dem Befehl"_s}});
    EXPECT_TRUE(run({u"persons"_s}).out.contains("Nach dem Befehl"));

    window.reset();
    const auto alone = run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, "Kiwi-93\nKiwi-93\n");
    EXPECT_EQ(alone.exitCode, 0) << alone.err.toStdString();

    // The same the other way round: the window, unlocked, keeps the command
    // line from decrypting the file under it.
    window = std::make_unique<AppDatabase>(program.folder());
    ASSERT_TRUE(AppSecurity::checkPinNow(*window, u"Kiwi-93"_s));
    ASSERT_EQ(window->persons().size(), 2);
    const auto clear = run({u"--pin-stdin"_s, u"pin"_s, u"clear"_s}, "Kiwi-93\n");
    EXPECT_EQ(clear.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(clear.err), refusal);
    EXPECT_TRUE(window->isEncrypted());
    window->savePerson({{u"name"_s, u"Noch verschlüsselt"_s}});
    EXPECT_EQ(window->persons().size(), 3);
}

// While a program replaces the journal's file, another does not open it.
TEST_F(Cli, NothingOpensTheJournalWhileAnotherProgramReplacesIt)
{
    EXPECT_EQ(run({u"info"_s}).exitCode, 0);
    platform::SharedFileLock converting(program.dataFolder() + u"/flirtdex.lock"_s);
    ASSERT_TRUE(converting.takeAlone());
    const auto busy = run({u"info"_s});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(busy.err),
              u"Das Journal wird gerade von einem anderen Programm verschlüsselt oder entschlüsselt. Versuche es gleich noch einmal.\n"_s);
    converting.backToShared();
    EXPECT_EQ(run({u"info"_s}).exitCode, 0);
}

// The recovery code that "pin set" showed, from its output.
QByteArray recoveryCodeIn(const QByteArray& out)
{
    const QByteArray label = "bitte notieren): ";
    const qsizetype at = out.indexOf(label);
    return at < 0 ? QByteArray() : out.mid(at + label.size(), out.indexOf('\n', at) - at - label.size());
}

// "pin set" encrypts the world: every command then opens it with the PIN or
// the recovery code and with nothing else, and "pin clear" decrypts it.
TEST_F(Cli, EncryptedWorldOpensWithThePinOrTheRecoveryCode)
{
    ASSERT_EQ(run({u"add-person"_s, u"--name"_s, u"Quirinella"_s}).exitCode, 0);
    const auto set = run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, "Lange Nacht\nLange Nacht\n");
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QByteArray code = recoveryCodeIn(set.out);
    ASSERT_EQ(code.size(), 35) << set.out.toStdString();
    EXPECT_FALSE(databaseBytes().contains("Quirinella"));

    const struct {
        QStringList options;
        QByteArray input;
        QByteArray err;  // empty: the command runs
    } cases[] = {
        {{u"--pin-stdin"_s}, "Lange Nacht\n", {}},
        {{u"--pin-stdin"_s}, "lange Nacht\n", "PIN ist nicht korrekt.\n"},
        {{u"--pin-stdin"_s}, code + '\n', "PIN ist nicht korrekt.\n"},
        {{u"--recovery-stdin"_s}, code + '\n', {}},
        {{u"--recovery-stdin"_s}, code.toLower().replace('-', ' ') + '\n', {}},
        {{u"--recovery-stdin"_s}, "Lange Nacht\n", "Der Wiederherstellungscode ist nicht korrekt.\n"},
        {{}, {}, "Diese Welt ist mit einer PIN gesperrt. Ohne Terminal gib die PIN mit --pin-stdin ein.\n"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.options + QStringList{u"persons"_s}, c.input);
        EXPECT_EQ(result.err, c.err) << c.input.toStdString();
        EXPECT_EQ(result.exitCode, c.err.isEmpty() ? 0 : 1) << c.input.toStdString();
        EXPECT_EQ(result.out.contains("Quirinella"), c.err.isEmpty()) << c.input.toStdString();
    }

    // A lost PIN: the recovery code sets a new one, and the old one is gone.
    const auto reset = run({u"--recovery-stdin"_s, u"pin"_s, u"set"_s}, code + "\nneue PIN\nneue PIN\n");
    ASSERT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    EXPECT_EQ(reset.out, "PIN-Sperre ist aktiviert.\n");  // re-wrapped: no new code
    EXPECT_EQ(run({u"--pin-stdin"_s, u"info"_s}, "Lange Nacht\n").exitCode, 1);
    EXPECT_EQ(run({u"--recovery-stdin"_s, u"info"_s}, code + '\n').exitCode, 0);

    const auto cleared = run({u"--pin-stdin"_s, u"pin"_s, u"clear"_s}, "neue PIN\n");
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err.toStdString();
    EXPECT_TRUE(databaseBytes().startsWith("SQLite format 3"));
    const auto plain = run({u"persons"_s});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains("Quirinella"));
}

// Without the PIN a restore still brings a backup back: the encrypted file
// is set aside with its key file, not destroyed.
TEST_F(Cli, RestoreOverAnEncryptedWorldSetsItAsideWithItsKeys)
{
    ASSERT_EQ(run({u"add-person"_s, u"--name"_s, u"Anna"_s}).exitCode, 0);
    const QString backup = program.folder() + u"/journal.kfxbackup"_s;
    ASSERT_EQ(run({u"backup"_s, u"export"_s, backup}).exitCode, 0);
    ASSERT_EQ(run({u"--pin-stdin"_s, u"pin"_s, u"set"_s}, "2468\n2468\n").exitCode, 0);
    const QByteArray encrypted = databaseBytes();

    const auto restored = run({u"backup"_s, u"restore"_s, backup});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    const QStringList aside = QDir(program.dataFolder()).entryList({u"flirtdex_beschaedigt_*"_s});
    ASSERT_EQ(aside.size(), 2) << aside.join(u' ').toStdString();  // the file and its key file
    EXPECT_TRUE(restored.out.contains("verschlüsselte Datenbank")) << restored.out.toStdString();
    const QString asideFile = aside.filter(QRegularExpression(u"\\.sqlite$"_s)).value(0);
    EXPECT_EQ(readFile(program.dataFolder() + u'/' + asideFile), encrypted);
    EXPECT_TRUE(aside.contains(asideFile + u".keys"_s)) << aside.join(u' ').toStdString();
    const auto persons = run({u"persons"_s});
    EXPECT_EQ(persons.exitCode, 0) << persons.err.toStdString();
    EXPECT_TRUE(persons.out.contains("Anna"));
}

TEST_F(Cli, CheckUpdateAgainstALocalServer)
{
    UpdateServer server;
    // The offered version is the one in the file name and the reported size is the length of the
    // content, 2048 bytes. The version must be newer than the program's own for the update to
    // count as available.
    server.put(u"update/Kavalor_Flirtdex_0.9.4.zip"_s, QByteArray(2048, 'z'));
    const auto result = run({u"check-update"_s, u"--server"_s, server.directory().toString()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(result.out).object();
    // Exactly eight fields, each of them checked below.
    EXPECT_EQ(out.keys().size(), 8);
    EXPECT_EQ(out.value(u"available"_s), true);
    EXPECT_EQ(out.value(u"message"_s), u"Neue Version 0.9.4 ist verfügbar."_s);
    EXPECT_EQ(out.value(u"version"_s), u"0.9.4"_s);
    // The time comes from the server, so the test requires a valid ISO date and no particular
    // value.
    EXPECT_TRUE(QDateTime::fromString(out.value(u"publishedAt"_s).toString(), Qt::ISODate).isValid());
    EXPECT_EQ(out.value(u"size"_s), 2048);
    EXPECT_TRUE(out.value(u"token"_s).isNull());
    EXPECT_EQ(out.value(u"uri"_s), server.url(u"/update/Kavalor_Flirtdex_0.9.4.zip"_s).toString());
    EXPECT_EQ(out.value(u"identifier"_s), u"0.9.4"_s);
}

TEST_F(Cli, CheckUpdateNeverFailsItself)
{
    UpdateServer server;
    // Nothing was put on the server, so it answers with 404. The failure is reported in the
    // message field while the exit code stays 0.
    const auto result = run({u"check-update"_s, u"--server"_s, server.url(u"/nothing/"_s).toString()});
    EXPECT_EQ(result.exitCode, 0);
    const QJsonObject out = QJsonDocument::fromJson(result.out).object();
    EXPECT_EQ(out.value(u"available"_s), false);
    EXPECT_EQ(out.value(u"message"_s), u"Update-Prüfung fehlgeschlagen: Das Update-Verzeichnis antwortet mit 404."_s);
    EXPECT_TRUE(out.value(u"uri"_s).isNull());
    EXPECT_EQ(out.value(u"identifier"_s), u""_s);
}

TEST_F(Cli, CheckUpdateServerMustBeHttpsOrLoopback)
{
    // Refused as usage errors: plain HTTP to a public and to a local network host, another scheme
    // even on loopback, text that is no full address, and HTTPS without a host.
    for (const QString& server : {u"http://example.com/update/"_s, u"http://192.168.1.2/update/"_s, u"ftp://127.0.0.1/update/"_s,
                                  u"update"_s, u"https://"_s}) {
        const auto result = run({u"check-update"_s, u"--server"_s, server});
        EXPECT_EQ(result.exitCode, 2) << server.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // Accepted addresses get as far as the check, which reports what happened.
    for (const QString& server : {u"http://localhost:9/update/"_s, u"http://[::1]:9/update/"_s}) {
        const auto result = run({u"check-update"_s, u"--server"_s, server});
        EXPECT_EQ(result.exitCode, 0) << server.toStdString() << result.err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(result.out).object().value(u"message"_s),
                  u"Der Update-Server ist gerade nicht erreichbar."_s);
    }
}

} // namespace
} // namespace flirtdex::test
