/*
 * Turns picture paths into addresses for QML and back into images. urlOf encodes a path,
 * requestImage decodes it, and read opens the file with the world key held here and scales it.
 * worldKeyOf shares that key with code that has only the engine.
 */
#include "controls/picture_images.h"

#include "data/crypto/pictures.h"

#include <QImageReader>
#include <QIODevice>
#include <QQmlEngine>
#include <QUrl>

namespace flirtdex {

using namespace Qt::StringLiterals;

PictureImages::PictureImages(std::shared_ptr<const crypto::WorldKey> world)
    : QQuickImageProvider(QQuickImageProvider::Image, ForceAsynchronousImageLoading), _world(std::move(world))
{
}

QString PictureImages::urlOf(const QString& path, int revision)
{
    // Encoding turns a "#" in the path into "%23", so the first plain "#" starts the revision:
    // "a#b.jpg" at revision 2 ends in "a%23b.jpg#2".
    QString url = u"image://"_s + QString::fromUtf16(name) + u'/'
                  + QString::fromLatin1(QUrl::toPercentEncoding(path));
    if (revision != 0)
        url += u'#' + QString::number(revision);
    return url;
}

std::shared_ptr<const crypto::WorldKey> PictureImages::worldKeyOf(QQmlEngine* engine)
{
    if (engine == nullptr)
        return nullptr;
    // The cast gives null for a missing provider or one of another type.
    const auto* provider = dynamic_cast<PictureImages*>(engine->imageProvider(QString::fromUtf16(name)));
    return provider != nullptr ? provider->_world : nullptr;
}

QImage PictureImages::read(const QString& path, const crypto::WorldKey* world, const QSize& requestedSize)
{
    const std::unique_ptr<QIODevice> device = crypto::pictures::open(path, world);
    if (!device)
        return {};
    QImageReader reader(device.get());
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Expanding covers the requested box: 4000x3000 asked for at 200x200 is read as 266x200.
    if (requestedSize.isValid() && !requestedSize.isEmpty() && full.isValid())
        reader.setScaledSize(full.scaled(requestedSize, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

QImage PictureImages::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype revision = id.indexOf(u'#');
    const QString path = QUrl::fromPercentEncoding((revision < 0 ? id : id.first(revision)).toLatin1());
    QImage image = read(path, _world.get(), requestedSize);
    if (size != nullptr)
        *size = image.size();
    return image;
}

} // namespace flirtdex
