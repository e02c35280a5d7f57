#include "data/store/store_types.h"

namespace flirtdex {

StoreError::StoreError(QString message)
    : _message(std::move(message))
    , _utf8(_message.toUtf8())
{
}

} // namespace flirtdex
