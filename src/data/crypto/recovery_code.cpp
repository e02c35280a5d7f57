/*
 * Draws a new recovery code symbol by symbol and reduces a typed one to its bare symbols, both
 * over the one alphabet. The hyphens that generate() puts between groups are dropped again by
 * normalize(), so a generated code comes out as its 30 symbols.
 */
#include "data/crypto/recovery_code.h"

#include "data/crypto/secret_key.h"

#include <sodium.h>

using namespace Qt::StringLiterals;

namespace flirtdex::crypto::recoverycode {

namespace {

constexpr char16_t alphabet[] = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int alphabetSize = 32;

} // namespace

QString generate()
{
    ensureSodium();
    QString code;
    code.reserve(groups * (groupLength + 1));
    for (int group = 0; group < groups; ++group) {
        if (group > 0)
            code += u'-';
        for (int i = 0; i < groupLength; ++i)
            code += QChar(alphabet[randombytes_uniform(alphabetSize)]);
    }
    return code;
}

std::optional<QString> normalize(const QString& typed)
{
    QString code;
    code.reserve(groups * groupLength);
    for (QChar c : typed.toUpper()) {
        if (c == u'-' || c.isSpace())
            continue;
        if (c == u'O')
            c = u'0';
        else if (c == u'I' || c == u'L')
            c = u'1';
        // The explicit length keeps the array's terminating null out of the accepted symbols.
        if (QStringView(alphabet, alphabetSize).indexOf(c) < 0)
            return std::nullopt;
        code += c;
    }
    if (code.size() != groups * groupLength)
        return std::nullopt;
    return code;
}

} // namespace flirtdex::crypto::recoverycode
