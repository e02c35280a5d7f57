// The key file beside an encrypted world's database, and the one carried as
// the first entry of its backups: any bytes must end in a key file or in the
// German sentence that refuses it, never in a failure. A file that parses
// writes back exactly as read, and its key id fits no random key.
#include "data/crypto/key_file.h"
#include "data/store/store_types.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const flirtdex::crypto::KeyFile file = flirtdex::crypto::KeyFile::fromBytes(input);
        if (file.toBytes() != input)
            std::abort();
        if (file.fits(flirtdex::crypto::SecretKey::random()))
            std::abort();
    } catch (const flirtdex::StoreError& error) {
        if (error.message().isEmpty())
            std::abort();
    }
    return 0;
}
