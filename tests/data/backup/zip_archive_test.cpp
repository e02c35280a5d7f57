// The archive reader's index of entry names and its streaming reads.
#include "backup_support.h"
#include "support/world.h"

#include "data/backup/zip_archive.h"

#include <QTemporaryDir>

#include <istream>
#include <iterator>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

class ZipReading : public ::testing::Test {
protected:
    // An archive of Python's zipfile, made once: 20,000 small entries, a name
    // given twice (first "first", then "second"), and one entry of 1 MiB.
    static void SetUpTestSuite()
    {
        // Shared by the tests of the suite because building so many entries is slow; the tests
        // only read the archive. The folder must exist before the path is taken from it.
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
    z.writestr('large.txt', bytes(range(256)) * 4096)
)"_s, path});
    }

    // Deleting the QTemporaryDir removes the archive from the disk as well, before static objects
    // are destroyed.
    static void TearDownTestSuite() { folder.reset(); }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString path;
};

TEST_F(ZipReading, FindsEveryNameThroughItsIndexAndTheFirstOfTwins)
{
    zipfile::ZipReader reader(path);
    // 20,000 pictures, both twins and the large entry: a repeated name still counts as an entry of
    // its own.
    ASSERT_EQ(reader.entries().size(), 20003);
    // Steps of 997 sample 21 names from 0 to 19940, spread over the whole index. Each content
    // holds its own number, so a lookup that returned a neighbour would show.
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
    // One past the last picture, and then an existing name in other case: lookups are exact.
    EXPECT_EQ(reader.find(u"media/20000.jpg"_s), nullptr);
    EXPECT_EQ(reader.find(u"MEDIA/00001.jpg"_s), nullptr);
}

// A stream over an entry hands out its bytes chunk by chunk; what the reader
// of the stream leaves is still read, seen and hashed.
TEST_F(ZipReading, StreamsAnEntryAndHashesAllOfIt)
{
    zipfile::ZipReader reader(path);
    const zipfile::EntryInfo* large = reader.find(u"large.txt"_s);
    ASSERT_NE(large, nullptr);
    // The same bytes the Python script wrote: 4096 times 0 to 255, which is 1,048,576.
    QByteArray expected;
    for (int i = 0; i < 4096; ++i)
        for (int byte = 0; byte < 256; ++byte)
            expected.append(char(byte));

    qint64 seen = 0;
    QByteArray consumed;
    // The consumer takes 1000 bytes and returns. The chunk callback must still count the full
    // size, and the returned hash must cover the whole entry, not just the consumed part.
    const QString hash = reader.read(
        *large, [&](const char*, qint64 size) { seen += size; },
        [&](std::istream& in) {
            char buffer[1000];
            in.read(buffer, sizeof buffer);
            consumed.append(buffer, in.gcount());
        },
        u"damaged"_s);
    EXPECT_EQ(consumed, expected.left(1000));
    EXPECT_EQ(seen, expected.size());
    EXPECT_EQ(hash, zipfile::Sha256::of(expected));

    // Now without a chunk callback and with a consumer that reads to the end of the stream.
    QByteArray whole;
    (void)reader.read(
        *large, {}, [&](std::istream& in) { whole.append(QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}))); },
        u"damaged"_s);
    EXPECT_EQ(whole, expected);
}

TEST(Utf8Check, AcceptsSequencesSplitBetweenChunksAndRefusesBrokenOnes)
{
    // The second text mixes sequences of two, three and four bytes. Its literal is split before
    // the "e", which would otherwise be read as another digit of the hex escape.
    const struct {
        QByteArray text;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\xa6 \xf0\x9f\x98\x8f", true},
        {"\xc3", false},              // cut short
        {"\xc0\xaf", false},          // overlong
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80", false},              // a continuation without a start
        {"\xff", false},
    };
    for (const auto& c : cases) {
        // Tries each cut, including those at both ends where one chunk is empty. "\xc3" is cut at
        // 0 and at 1 and must be invalid both times, as its second byte never comes.
        for (qsizetype split = 0; split <= c.text.size(); ++split) {
            zipfile::Utf8Check check;
            check.add(c.text.constData(), split);
            check.add(c.text.constData() + split, c.text.size() - split);
            EXPECT_EQ(check.valid(), c.valid) << c.text.toHex().toStdString() << " split at " << split;
        }
    }
}

} // namespace
} // namespace flirtdex::test
