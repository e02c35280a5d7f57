/*
 * Keeps the table of commands, takes a command's words apart, reads PINs and turns stored values
 * into JSON lines. Registrar objects fill the table during static initialization. Each take method
 * of Arguments removes the words it found, so expectEnd can reject whatever is left and has to
 * come last. Options with a separate value must be taken before a positional that could follow
 * them, or takePositional may return the option's value.
 */
#include "cli/cli.h"
#include "platform/terminal.h"

#include <cstdio>
#include <string>

namespace flirtdex::cli {

using namespace Qt::StringLiterals;

namespace {
QList<Command>& registry()
{
    // Built on the first call, so a Registrar in another file can append to it whatever order the
    // files are initialized in.
    static QList<Command> all;
    return all;
}
} // namespace

const QList<Command>& commands()
{
    return registry();
}

Registrar::Registrar(Command command)
{
    registry().append(std::move(command));
}

bool Arguments::takeFlag(const QString& name)
{
    // Removes one occurrence, so a flag given twice leaves a word behind for expectEnd to reject.
    return _words.removeOne(name);
}

std::optional<QString> Arguments::takeOption(const QString& name)
{
    for (qsizetype i = 0; i < _words.size(); ++i) {
        // This refers into the list, so the value is copied out before the words are removed.
        const QString& word = _words.at(i);
        if (word == name) {
            if (i + 1 >= _words.size())
                throw UsageError(name + u" braucht einen Wert."_s);
            // The next word is taken as it is, even when it starts with "--". The form "--name="
            // gives an empty value, not nothing.
            const QString value = _words.at(i + 1);
            _words.remove(i, 2);
            return value;
        }
        if (word.startsWith(name + u'=')) {
            const QString value = word.mid(name.size() + 1);
            _words.removeAt(i);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> Arguments::takePositional()
{
    for (qsizetype i = 0; i < _words.size(); ++i) {
        if (!_words.at(i).startsWith(u"--"_s))
            return _words.takeAt(i);
    }
    return std::nullopt;
}

void Arguments::expectEnd() const
{
    if (!_words.isEmpty())
        throw UsageError(u"Unerwartetes Argument: "_s + _words.first());
}

std::optional<QString> SecretInput::read(const QString& prompt) const
{
    if (!_fromStandardInput)
        return platform::readSecretFromTerminal(prompt);
    // Byte by byte, so the rest of the input stays for the next question.
    // Reading stops after maxPinLineBytes, so a stream without a line break
    // costs no more memory than that.
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        // Lets the line grow to 1025 bytes, one over the limit, so the check below can tell too
        // long from just fitting. A carriage return is dropped before that check, so 1024 bytes
        // plus "\r" still pass.
        if (line.size() > maxPinLineBytes)
            break;
        line.push_back(char(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > maxPinLineBytes) {
        line.assign(line.size(), '\0');
        throw StoreError(u"Die PIN-Zeile ist zu lang (höchstens "_s + QString::number(maxPinLineBytes) + u" Bytes)."_s);
    }
    QString secret = QString::fromUtf8(line);
    line.assign(line.size(), '\0');
    return secret;
}

Json toJson(const QString& text)
{
    return Json(text.toStdString());
}

Json toJson(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return value.toLongLong();
    // Unsigned types have their own branch because values above the signed 64-bit maximum would
    // not survive toLongLong.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QVariantMap:
        return toJson(value.toMap());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const QVariant& item : value.toList())
            list.push_back(toJson(item));
        return list;
    }
    default:
        return toJson(value.toString());
    }
}

Json toJson(const Row& row)
{
    Json object = Json::object();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object[it.key().toStdString()] = toJson(it.value());
    return object;
}

void printJson(QTextStream& out, const Json& value)
{
    // dump() without an indent escapes line breaks inside strings, so each call prints exactly one
    // line.
    out << QString::fromStdString(value.dump()) << u'\n';
}

} // namespace flirtdex::cli
