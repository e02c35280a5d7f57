#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// A picture file drawn as a circle filling the item, cropped to its centre.
// The file is read and scaled on a worker thread, at the size the item is
// drawn, and kept in a small cache shared by all avatars, so rows that scroll
// back into view show their picture at once. Draws nothing until it is read,
// or when it cannot be read (ready tells which).
class AvatarImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A file URL or a local path; empty for none.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit AvatarImage(QQuickItem* parent = nullptr);

    [[nodiscard]] const QString& source() const { return _source; }
    void setSource(const QString& source);
    [[nodiscard]] bool ready() const { return !_image.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void readyChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void request();
    void setImage(const QImage& image);

    QString _source;
    QImage _image;
    QSize _requested;
    int _generation = 0;  // answers of older requests are dropped
};

} // namespace flirtdex
