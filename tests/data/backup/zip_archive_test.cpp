// The archive reader's index of entry names.
#include "backup_support.h"
#include "support/world.h"

#include "data/backup/zip_archive.h"

#include <QTemporaryDir>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

class ZipReading : public ::testing::Test {
protected:
    // An archive of Python's zipfile, made once: 20,000 small entries and a
    // name given twice (first "first", then "second").
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        path = folder->path() + u"/many.zip"_s;
        (void)runTool(u"python3"_s, {u"-c"_s, uR"(
import sys, warnings, zipfile
warnings.simplefilter('ignore')  # the name given twice
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for i in range(20000):
        z.writestr('media/%05d.jpg' % i, b'picture %d' % i)
    z.writestr('twice.txt', b'first')
    z.writestr('twice.txt', b'second')
)"_s, path});
    }

    static void TearDownTestSuite() { folder.reset(); }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString path;
};

TEST_F(ZipReading, FindsEveryNameThroughItsIndexAndTheFirstOfTwins)
{
    zipfile::ZipReader reader(path);
    ASSERT_EQ(reader.entries().size(), 20002);
    for (int i = 0; i < 20000; i += 997) {
        const QString name = u"media/"_s + QString::number(i).rightJustified(5, u'0') + u".jpg"_s;
        const zipfile::EntryInfo* entry = reader.find(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        EXPECT_EQ(entry->name, name);
        EXPECT_EQ(reader.readAll(*entry, 100, u"damaged"_s), QByteArray("picture ") + QByteArray::number(i));
    }
    const zipfile::EntryInfo* twin = reader.find(u"twice.txt"_s);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(reader.readAll(*twin, 100, u"damaged"_s), "first");
    EXPECT_EQ(reader.find(u"media/20000.jpg"_s), nullptr);
    EXPECT_EQ(reader.find(u"MEDIA/00001.jpg"_s), nullptr);
}

} // namespace
} // namespace flirtdex::test
