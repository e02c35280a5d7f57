#pragma once

// Reading the pictures of the media folder, encrypted or not.

#include <QString>

#include <memory>

class QIODevice;

namespace flirtdex::crypto {

class WorldKey;

namespace pictures {

// The largest picture that is decrypted into memory.
inline constexpr qint64 maxSize = qint64(256) << 20;

// The picture's bytes for an image reader: the file itself when it is plain;
// for an encrypted file, its content decrypted in memory with the world's
// key, never on the disk. nullptr when the file cannot be read, or is
// encrypted and world is null, locked or holds another key. Safe on any
// thread.
[[nodiscard]] std::unique_ptr<QIODevice> open(const QString& path, const WorldKey* world);

} // namespace pictures

} // namespace flirtdex::crypto
