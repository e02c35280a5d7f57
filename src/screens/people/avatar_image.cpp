/*
 * Draws a picture file as a centred circle, loading it off the GUI thread. A new source or size
 * leads to request, which works out the pixel size, tries the shared cache and otherwise starts
 * readSquare on a worker. The result returns through whenDone, enters the cache and reaches
 * setImage, which schedules the repaint. _generation ties a result to the request that started it,
 * and Privacy decides whether a finished read may still be kept.
 */
#include "screens/people/avatar_image.h"

#include "controls/picture_images.h"
#include "states/privacy.h"
#include "states/when_done.h"
#include "data/crypto/pictures.h"

#include <QCache>
#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QQmlEngine>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace flirtdex {

namespace {

// Square pictures of a few rows' worth of persons; keyed by file, its time of
// change and the drawn size, so a replaced picture is read again. Emptied
// whenever pictures are hidden (privacy mode, a locked window), so no
// decrypted picture outlives its view.
QCache<QString, QImage>& cache()
{
    // Inserts use the default cost of 1, so the limit is 200 pictures, whatever their size in
    // bytes.
    static QCache<QString, QImage> images(200);
    // Static, so the connection is made once, on first use of the cache, and not for each avatar.
    static const QMetaObject::Connection forget
        = QObject::connect(Privacy::instance(), &Privacy::changed, Privacy::instance(), [] {
              if (Privacy::instance()->hides(Privacy::Content::Picture))
                  images.clear();
          });
    return images;
}

// The width alone stands for the size, as request asks only for squares.
QString cacheKey(const QString& path, QSize size)
{
    const QFileInfo info(path);
    return path + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|'
           + QString::number(size.width());
}

// The centre square of the picture, scaled to size; null when unreadable.
QImage readSquare(const QString& path, QSize size, const std::shared_ptr<const crypto::WorldKey>& world)
{
    // An encrypted world's picture is decrypted in memory, never on the disk.
    const std::unique_ptr<QIODevice> device = crypto::pictures::open(path, world.get());
    if (!device)
        return {};
    QImageReader reader(device.get());
    // Applies the orientation stored in the file. The crop below is centred and square, so a
    // quarter turn does not change which part is kept.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Cropping and scaling are set before reading, so the full picture need not be kept at full
    // size. A 400 × 300 picture gives side 300 and a clip starting at x 50, y 0.
    if (full.isValid() && !full.isEmpty()) {
        const int side = std::min(full.width(), full.height());
        reader.setClipRect(QRect((full.width() - side) / 2, (full.height() - side) / 2, side, side));
        reader.setScaledSize(size);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != size)
        image = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return image;
}

} // namespace

AvatarImage::AvatarImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AvatarImage::setSource(const QString& source)
{
    if (source == _source)
        return;
    _source = source;
    emit sourceChanged();
    // Forgets the last size; otherwise request would see an unchanged size and a present image,
    // and keep the old file's picture.
    _requested = {};
    request();
}

void AvatarImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        request();
}

void AvatarImage::request()
{
    ++_generation;
    const QString path = _source.startsWith(u"file:") ? QUrl(_source).toLocalFile() : _source;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Device pixels, rounded up: 33 units at a ratio of 1.25 are 41.25 and become 42.
    const int side = static_cast<int>(std::ceil(std::min(width(), height()) * ratio));
    if (path.isEmpty() || side <= 0) {
        setImage({});
        return;
    }
    const QSize size(side, side);
    if (size == _requested && !_image.isNull())
        return;
    _requested = size;
    const QString key = cacheKey(path, size);
    if (const QImage* cached = cache().object(key)) {
        setImage(*cached);
        return;
    }
    const int generation = _generation;
    // The worker gets copies of the path and size, and a shared pointer that keeps the key alive
    // while it reads. The engine is asked here, before the worker starts.
    whenDone(QtConcurrent::run(readSquare, path, size, PictureImages::worldKeyOf(qmlEngine(this))), this, [this, generation, key](const QFuture<QImage>& done) {
        const QImage image = done.result();
        // A read that ends after the pictures were hidden is dropped.
        if (Privacy::instance()->hides(Privacy::Content::Picture))
            return;
        // A failed read is not cached, so a later request tries the file again. The cache owns the
        // new image and deletes it on eviction.
        if (!image.isNull())
            cache().insert(key, new QImage(image));
        // An outdated result still fills the cache under its own key, but does not replace the
        // newer picture.
        if (generation == _generation)
            setImage(image);
    });
}

void AvatarImage::setImage(const QImage& image)
{
    // Taken before the assignment, so readyChanged fires only between having a picture and having
    // none, not when one picture replaces another.
    const bool wasReady = ready();
    _image = image;
    update();
    if (wasReady != ready())
        emit readyChanged();
}

void AvatarImage::paint(QPainter* painter)
{
    if (_image.isNull())
        return;
    // An item of 100 × 60 gets a circle of 60, starting at x 20, y 0.
    const qreal side = std::min(width(), height());
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath circle;
    circle.addEllipse(target);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    painter->drawImage(target, _image);
}

} // namespace flirtdex
