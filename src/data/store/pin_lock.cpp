#include "data/store/pin_lock.h"

namespace flirtdex::pinlock {

namespace {
constexpr auto base64Url = QByteArray::Base64UrlEncoding;
} // namespace

std::optional<QByteArray> decodeBase64Url(const QString& text)
{
    // Qt's decoder would accept the standard alphabet's "+" and "/" too.
    for (const QChar c : text) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'=')
            return std::nullopt;
    }
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), base64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

bool isCheckable(const std::optional<QString>& hash, const std::optional<QString>& salt)
{
    if (!hash || !salt)
        return true;
    if (!decodeBase64Url(*salt))
        return false;
    const std::optional<QByteArray> key = decodeBase64Url(*hash);
    // A derived key is compared as text: only its own encoding can ever match.
    return key && key->size() == hashBytes && QString::fromLatin1(key->toBase64(base64Url)) == *hash;
}

} // namespace flirtdex::pinlock
