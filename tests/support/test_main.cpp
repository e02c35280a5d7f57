// Test programs run with a Qt application object so futures can continue on the
// main thread, and with the German texts and a fixed time zone.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ctime>

int main(int argc, char** argv)
{
    // Set here, not only in CTest's environment: gtest discovery splits a list of
    // variables at its semicolons, and a test started by hand needs them too.
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "C.UTF-8");
    tzset();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
