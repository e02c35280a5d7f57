#pragma once

// The C library's own functions behind the ones the I/O hook interposes: the
// hook calls these for its own work, so that work is neither counted nor
// recorded.
#include <dlfcn.h>

namespace iohook {

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace iohook

// `real` is the next definition of the named function.
#define REAL(name) static const auto real = ::iohook::next<decltype(&::name)>(#name)
// The same under a name of its own, for calling several in one function.
#define REAL_AS(variable, name) static const auto variable = ::iohook::next<decltype(&::name)>(#name)
