#include "data/crypto/pictures.h"

#include "data/crypto/file_cipher.h"
#include "data/crypto/world_key.h"
#include "data/store/store_types.h"

#include <QBuffer>
#include <QFile>

namespace flirtdex::crypto::pictures {

std::unique_ptr<QIODevice> open(const QString& path, const WorldKey* world)
{
    // The file's own first bytes decide, not the world's state: while a world
    // is converted, some of its pictures are still plain and others are not.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    if (!filecipher::isEncrypted(file->peek(filecipher::headerSize)))
        return file;
    file.reset();
    const std::shared_ptr<const SecretKey> key = world != nullptr ? world->key() : nullptr;
    if (!key)
        return nullptr;
    try {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(filecipher::decryptToMemory(*key, path, maxSize));
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    } catch (const StoreError&) {
        return nullptr;
    }
}

} // namespace flirtdex::crypto::pictures
