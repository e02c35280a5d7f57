#pragma once

#include "data/crypto/world_key.h"

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

#include <memory>

class QQmlEngine;

namespace flirtdex {

// The pictures of an encrypted world, decrypted in memory on a worker thread.
// Nothing decrypted reaches the disk: the provider hands the view a QImage,
// which Qt Quick keeps only in its cache in memory (Qt Quick has no image
// cache on the disk; only network replies could use one, and these are none).
//
// QML asks for "image://picture/<path, percent-encoded>", optionally followed
// by "#" and a revision that makes the view read a replaced file again. A
// plain file is shown as it is, so a world half converted shows every picture.
class PictureImages : public QQuickImageProvider {
public:
    static constexpr char16_t name[] = u"picture";

    explicit PictureImages(std::shared_ptr<const crypto::WorldKey> world);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The address of a picture file for this provider.
    [[nodiscard]] static QString urlOf(const QString& path, int revision = 0);
    // The world key of the engine's picture provider; null when it has none.
    [[nodiscard]] static std::shared_ptr<const crypto::WorldKey> worldKeyOf(QQmlEngine* engine);

    // The picture, scaled to fit requestedSize when that is valid; a null
    // picture when it cannot be read.
    [[nodiscard]] static QImage read(const QString& path, const crypto::WorldKey* world, const QSize& requestedSize);

private:
    std::shared_ptr<const crypto::WorldKey> _world;
};

} // namespace flirtdex
