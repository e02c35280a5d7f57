/*
 * Builds the "NAME=value" entries that make a child process load the I/O hook and tell it what to
 * do at which call, and reads back the count such a run leaves. Each builder passes its main
 * setting through preloaded(), and the power cuts append their mode, seed and stash. The test's
 * own environment is read but not changed.
 */
#include "support/io_hook.h"

#include <QFile>

namespace flirtdex::test::iohook {

using namespace Qt::StringLiterals;

namespace {

QStringList preloaded(const QString& setting)
{
    // A sanitized program insists on its runtime being loaded first; the hook
    // only passes calls on, so the order does not matter here.
    QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    // Options already set are kept, joined by a colon: "a=1" becomes
    // "a=1:verify_asan_link_order=0".
    sanitizer += (sanitizer.isEmpty() ? u""_s : u":"_s) + u"verify_asan_link_order=0"_s;
    return {u"LD_PRELOAD="_s + QString::fromUtf8(FLIRTDEX_IO_HOOK), u"ASAN_OPTIONS="_s + sanitizer, setting};
}

} // namespace

QStringList counting(const QString& countFile)
{
    return preloaded(u"FLIRTDEX_IO_COUNT_FILE="_s + countFile);
}

QStringList killingAt(long call)
{
    return preloaded(u"FLIRTDEX_IO_KILL_AT="_s + QString::number(call));
}

QStringList cuttingAt(long call, Cut cut, unsigned seed, const QString& stash)
{
    return preloaded(u"FLIRTDEX_IO_CUT_AT="_s + QString::number(call))
           << (u"FLIRTDEX_IO_CUT_MODE="_s + (cut == Cut::Tear ? u"tear"_s : u"drop"_s))
           << (u"FLIRTDEX_IO_CUT_SEED="_s + QString::number(seed)) << (u"FLIRTDEX_IO_CUT_STASH="_s + stash);
}

QStringList cuttingAtExit(Cut cut, unsigned seed, const QString& stash)
{
    return preloaded(u"FLIRTDEX_IO_CUT_AT_EXIT=1"_s)
           << (u"FLIRTDEX_IO_CUT_MODE="_s + (cut == Cut::Tear ? u"tear"_s : u"drop"_s))
           << (u"FLIRTDEX_IO_CUT_SEED="_s + QString::number(seed)) << (u"FLIRTDEX_IO_CUT_STASH="_s + stash);
}

QStringList failingFrom(long call)
{
    return preloaded(u"FLIRTDEX_IO_FAIL_FROM="_s + QString::number(call));
}

QStringList failingUnder(const QString& folder)
{
    // The hook wants a slash or the end right after this text, so "/w/data" covers "/w/data/x" but
    // not "/w/data2"; pass it without a trailing slash.
    return preloaded(u"FLIRTDEX_IO_FAIL_UNDER="_s + folder);
}

long readCount(const QString& countFile)
{
    QFile file(countFile);
    // A child ended by SIGKILL writes no count, as the hook writes it only at a normal exit.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLong();
}

} // namespace flirtdex::test::iohook
