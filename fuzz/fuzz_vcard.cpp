// The vCard reader of the contact import: any bytes, read as a file of cards.
// It refuses a file with a StoreError or gives cards within its bounds, each
// picture a picture by its bytes. What it read, written out by the export's
// vCard writer, reads back the same.
#include "data/backup/open_formats.h"
#include "data/backup/vcard.h"
#include "data/store/store_types.h"

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

QString mimeTypeOf(const QString& suffix)
{
    if (suffix == u".jpg"_s)
        return u"image/jpeg"_s;
    return u"image/"_s + suffix.mid(1);
}

bool same(const vcard::Contact& a, const vcard::Contact& b)
{
    return a.name == b.name && a.place == b.place && a.note == b.note && a.categories == b.categories
           && a.photo == b.photo && a.photoSuffix == b.photoSuffix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QList<vcard::Contact> contacts;
    try {
        // No folder: a picture named by a file is never looked for.
        contacts = vcard::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QString());
    } catch (const StoreError&) {
        return 0;
    }
    if (contacts.size() > vcard::maxCards)
        std::abort();
    QList<formats::Card> cards;
    for (const vcard::Contact& contact : contacts) {
        if (contact.line < 1 || contact.photo.size() > vcard::maxPhotoBytes
            || contact.photo.isEmpty() != contact.photoSuffix.isEmpty())
            std::abort();
        cards.append({u"1"_s, contact.name, contact.place, contact.note, contact.categories, contact.photo,
                      mimeTypeOf(contact.photoSuffix)});
    }
    const QList<vcard::Contact> back = vcard::read(formats::vcardFile(cards), QString());
    if (back.size() != contacts.size())
        std::abort();
    for (qsizetype i = 0; i < back.size(); ++i) {
        if (!same(back.at(i), contacts.at(i)))
            std::abort();
    }
    return 0;
}
