#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

namespace flirtdex::test {

// Animations and QML timers advance only when the test says so, while an
// object of this class lives.
class SteppedAnimationClock : public QAnimationDriver {
public:
    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }
    SteppedAnimationClock(const SteppedAnimationClock&) = delete;
    SteppedAnimationClock& operator=(const SteppedAnimationClock&) = delete;

    // Animations start on a queued call: events are handled before and after.
    void step(int ms)
    {
        QCoreApplication::processEvents();
        _elapsed += ms;
        advanceAnimation();
        QCoreApplication::processEvents();
    }
    [[nodiscard]] qint64 elapsed() const override { return _elapsed; }

protected:
    void start() override
    {
        _elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 _elapsed = 0;
};

} // namespace flirtdex::test
