#pragma once

// The command structure of flirtdex-cli: each command lives in its own file and
// registers itself with a Registrar.

#include "data/app_database.h"

#include <QStringList>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace flirtdex::cli {

using Json = nlohmann::ordered_json;

// A call whose words are off: exit status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The arguments after the command's name, taken apart by the command.
class Arguments {
public:
    explicit Arguments(QStringList words) : _words(std::move(words)) {}

    // Removes "--name" and says whether it was there.
    bool takeFlag(const QString& name);
    // Removes "--name VALUE" (or "--name=VALUE") and returns VALUE, or nothing.
    std::optional<QString> takeOption(const QString& name);
    // Removes the next word that does not start with "--", or nothing.
    std::optional<QString> takePositional();
    // Throws UsageError when words are left over.
    void expectEnd() const;

private:
    QStringList _words;
};

// Where PINs come from: typed on the terminal without echo, or with
// --pin-stdin one line of standard input each, in the order they are asked for.
class SecretInput {
public:
    // The longest line of standard input read as a PIN.
    static constexpr std::size_t maxPinLineBytes = 1024;

    explicit SecretInput(bool fromStandardInput) : _fromStandardInput(fromStandardInput) {}

    // The next PIN exactly as given: the terminal's line after the prompt, or
    // the next line of standard input without its line break (empty after the
    // input's end). Nothing when it is to come from a terminal and there is none.
    // Throws StoreError for a line longer than maxPinLineBytes.
    [[nodiscard]] std::optional<QString> read(const QString& prompt) const;

private:
    bool _fromStandardInput;
};

struct Context {
    AppDatabase& database;
    Arguments& arguments;
    QTextStream& out;
    const SecretInput& secrets;
    // The PIN the world was opened with; nothing when it has no lock.
    std::optional<QString> currentPin;
    // Only with Access::Restore: the world's file could not be opened because
    // it is damaged, or encrypted and its secret not given; the store is closed.
    bool damagedWorld = false;
};

// What a command needs of the world before it runs.
enum class Access {
    Unlocked,  // the world opened and its PIN checked
    Restore,   // the world opened, or found damaged, without its PIN: a
               // restore replaces the journal and its lock and shows nothing
               // of it, so a user who cannot unlock (a lost PIN, a broken
               // lock, a damaged file) still gets the journal of a backup back
    None,      // nothing of the world: the command reads files elsewhere only
};

struct Command {
    QString name;
    QString usage;  // the arguments, shown in the help text
    std::function<int(Context&)> run;
    // From the words after the name; Access::Unlocked when not given.
    std::function<Access(const QStringList& words)> access = {};
};

[[nodiscard]] const QList<Command>& commands();

struct Registrar {
    explicit Registrar(Command command);
};

// JSON of stored values: NULL as null, integers and reals as numbers, texts as
// strings. Keys of a row follow its map.
[[nodiscard]] Json toJson(const QVariant& value);
[[nodiscard]] Json toJson(const Row& row);
[[nodiscard]] Json toJson(const QString& text);
void printJson(QTextStream& out, const Json& value);

} // namespace flirtdex::cli
