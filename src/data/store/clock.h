#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace flirtdex {

using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// The one source of "now". The program uses the system clock; tests install a
// fixed clock so every timestamp they see is known in advance.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] TimePoint now() const override;
};

// A clock that stands still until it is set or advanced.
class FixedClock final : public Clock {
public:
    explicit FixedClock(TimePoint at) : _at(at) {}
    [[nodiscard]] TimePoint now() const override { return _at; }
    void set(TimePoint at) { _at = at; }
    void advance(std::chrono::microseconds by) { _at += by; }

private:
    TimePoint _at;
};

[[nodiscard]] std::shared_ptr<const Clock> systemClock();

// Local time as ISO 8601 without zone: 2024-05-01T18:30:05.250, with three more
// digits only when the microsecond part is not zero. Text order is time order.
[[nodiscard]] QString timestamp(TimePoint at);

// The local calendar day as "yyyy-MM-dd".
[[nodiscard]] QString dateKey(TimePoint at);

// Parses a local timestamp in the format above (also without fraction); an
// invalid time point result is signalled by returning false.
[[nodiscard]] bool parseTimestamp(const QString& text, TimePoint& out);

// A random UUID of version 4, 36 characters, lower-case, without braces.
[[nodiscard]] QString newId();

} // namespace flirtdex
