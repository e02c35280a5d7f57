# Precompiled headers for the larger targets.
#
# The C++ that qmlcachegen writes for one QML file spends most of its compile
# time reading Qt's QML headers, and a test file a good part of it reading
# Qt's and the test framework's. The targets with many such files read them
# once, into their own precompiled header, and every file of the target
# starts from it: 40 % less time for a compiled QML file, 16 % for a store
# test. The core library's files gain nothing (their time is code generation,
# not headers), and a target with a few files loses the time of building the
# header. A header in a list is only read, never required: a file still
# includes what it uses, so the sources build without the lists too
# (FLIRTDEX_PCH=OFF).
option(FLIRTDEX_PCH "Precompile the common headers of the larger targets" ON)

set(FLIRTDEX_PCH_QT_CORE
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QFuture>
  <QtCore/QHash> <QtCore/QList> <QtCore/QObject> <QtCore/QString> <QtCore/QStringList>
  <QtCore/QUrl> <QtCore/QVariant>
  <algorithm> <functional> <memory> <optional>)
set(FLIRTDEX_PCH_VIEW ${FLIRTDEX_PCH_QT_CORE}
  <QtCore/QAbstractListModel> <QtQml/qqmlprivate.h> <QtQml/QJSEngine> <QtQml/QQmlComponent>
  <QtQml/QQmlContext> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h> <QtQuick/QQuickItem>)
set(FLIRTDEX_PCH_TESTS ${FLIRTDEX_PCH_QT_CORE}
  <QtCore/QTemporaryDir> <QtTest/QSignalSpy> <QtTest/QTest> <gmock/gmock.h> <gtest/gtest.h>)
set(FLIRTDEX_PCH_WINDOW_TESTS ${FLIRTDEX_PCH_TESTS} ${FLIRTDEX_PCH_VIEW})
list(REMOVE_DUPLICATES FLIRTDEX_PCH_WINDOW_TESTS)

# flirtdex_precompile(TARGET LIST): TARGET's files start from the headers of
# LIST (one of the FLIRTDEX_PCH_* lists above, by name).
function(flirtdex_precompile target list)
  if(FLIRTDEX_PCH)
    target_precompile_headers(${target} PRIVATE ${${list}})
  endif()
endfunction()
