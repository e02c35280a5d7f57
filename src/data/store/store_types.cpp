/*
 * Joins message and detail into bytes once, so what() can return a pointer into the error itself.
 */
#include "data/store/store_types.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

// _utf8 reads the members, since the parameters have already been moved from.
StoreError::StoreError(QString message, QString detail)
    : _message(std::move(message))
    , _detail(std::move(detail))
    , _utf8((_detail.isEmpty() ? _message : _message + u" ("_s + _detail + u')').toUtf8())
{
}

} // namespace flirtdex
