// Draws the program's pictures at build time: the round start-up icon cut from
// the program icon, and the seven emblems of the store. Usage:
//   flirtdex_asset_painter <program icon> <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int side = 256;
// Works out to (128, 128). The emblem painters below also use absolute coordinates on this
// 256-pixel square, so a change of side alone would leave their shapes off centre.
const QPointF centre(side / 2.0, side / 2.0);

// Places vertices alternately on the outer and inner radius, 180 / points degrees apart, starting
// with an outer one at angle turn. With the defaults that is ten vertices 36 degrees apart.
// Because y grows downwards, -90 puts the first one straight above c.
QPainterPath star(QPointF c, double outer, double inner, int points = 5, double turn = -90.0)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = qDegreesToRadians(turn + i * 180.0 / points);
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // A new path starts at (0, 0), so without the moveTo the outline would begin with a line
        // from the image corner.
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The badge every emblem stands on: a dark disc lit in the emblem's colour
// with a bright rim.
void badge(QPainter& p, const QColor& colour)
{
    QRadialGradient glow(centre, side / 2.0);
    glow.setColorAt(0.0, colour.lighter(115));
    glow.setColorAt(0.55, colour.darker(260));
    glow.setColorAt(1.0, QColor(0x14, 0x12, 0x22));
    // A pen straddles its outline: radius 120 plus half of width 7 reaches 123.5, which stays
    // inside the 128 pixels from the centre to the image edge.
    p.setPen(QPen(colour.lighter(130), 7));
    p.setBrush(glow);
    p.drawEllipse(centre, side / 2.0 - 8, side / 2.0 - 8);
}

void sparkle(QPainter& p, QPointF c, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // Four points with an inner radius of a quarter give a thin glint: r = 16 pulls the waist in
    // to 4. The missing pen and white brush stay set on the painter, so callers draw sparkles last
    // or set both again.
    p.drawPath(star(c, r, r * 0.25, 4, 0));
}

void sparkCrown(QPainter& p, const QColor& colour)
{
    QPainterPath crown;
    crown.moveTo(62, 170);
    crown.lineTo(52, 92);
    crown.lineTo(95, 130);
    crown.lineTo(128, 70);
    crown.lineTo(161, 130);
    crown.lineTo(204, 92);
    crown.lineTo(194, 170);
    crown.closeSubpath();
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour.lighter(150));
    p.drawPath(crown);
    p.setBrush(colour.lighter(120));
    // The band starts at y 170, where the crown's lower edge lies, and runs from x 60 to 196, two
    // pixels wider than the crown on either side.
    p.drawRoundedRect(QRectF(60, 170, 136, 22), 8, 8);
    for (const QPointF c : {QPointF(52, 88), QPointF(128, 64), QPointF(204, 88)})
        sparkle(p, c, 16);
}

void neonKiss(QPainter& p, const QColor& colour)
{
    QPainterPath upper;
    upper.moveTo(56, 128);
    upper.cubicTo(80, 84, 112, 86, 128, 104);
    upper.cubicTo(144, 86, 176, 84, 200, 128);
    upper.cubicTo(160, 120, 96, 120, 56, 128);
    QPainterPath lower;
    lower.moveTo(56, 132);
    // The lips are 4 pixels apart at the corners, so their 4-pixel outlines touch there. In the
    // middle the edges curve to y 122 and 129, which leaves a visible gap.
    lower.cubicTo(96, 128, 160, 128, 200, 132);
    lower.cubicTo(176, 186, 80, 186, 56, 132);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour.lighter(125));
    p.drawPath(upper);
    p.setBrush(colour);
    p.drawPath(lower);
    sparkle(p, QPointF(186, 82), 14);
}

void midnightCompass(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.lighter(150), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 78, 78);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.lighter(160));
    // The tips reach 72 pixels from the centre and so stop short of the ring, whose inner edge
    // lies at 76.
    p.drawPath(star(centre, 72, 16, 4, -90));
    p.setBrush(QColor(255, 255, 255, 220));
    QPainterPath north;
    // Covers the star's upper point exactly at the tip, since 128 - 72 = 56. The hub is drawn
    // afterwards to hide where the shapes meet.
    north.moveTo(128, 56);
    north.lineTo(144, 128);
    north.lineTo(112, 128);
    north.closeSubpath();
    p.drawPath(north);
    p.setBrush(colour.darker(150));
    p.drawEllipse(centre, 9, 9);
}

void goldLaurel(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    // Each pass paints one branch of seven leaves, and mirror flips both the x offset and the
    // tilt. For mirror = 1 the leaves run from about (140, 91) at the top, out to x 196, and down
    // to about (171, 215).
    for (int mirror = -1; mirror <= 1; mirror += 2) {
        for (int i = 0; i < 7; ++i) {
            const double a = qDegreesToRadians(100.0 + i * 22.0);
            const QPointF c(128 + mirror * 70 * std::cos(a) * -1, 140 + 70 * std::sin(a) * -1 + 20);
            // Translation and rotation accumulate on the painter, so each leaf needs its own save
            // and restore. Translating first makes the leaf turn about its own middle.
            p.save();
            p.translate(c);
            p.rotate(mirror * (i * 22.0 - 40.0));
            p.setBrush(i % 2 ? colour : colour.lighter(130));
            p.drawEllipse(QPointF(0, 0), 10, 22);
            p.restore();
        }
    }
    p.setBrush(colour.lighter(140));
    p.drawPath(star(QPointF(128, 118), 34, 14));
}

void cosmicRocket(QPainter& p, const QColor& colour)
{
    p.save();
    // From here to the restore, coordinates are relative to the image centre and turned 35 degrees
    // clockwise: the nose at (0, -84) lands near (176, 59), at the upper right.
    p.translate(centre);
    p.rotate(35);
    QPainterPath body;
    body.moveTo(0, -84);
    body.cubicTo(34, -50, 30, 20, 22, 44);
    body.lineTo(-22, 44);
    body.cubicTo(-30, 20, -34, -50, 0, -84);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour.lighter(160));
    p.drawPath(body);
    p.setBrush(colour);
    p.drawEllipse(QPointF(0, -22), 12, 12);
    QPainterPath fins;
    fins.moveTo(-22, 14);
    fins.lineTo(-44, 52);
    fins.lineTo(-20, 44);
    // Starts a second, separate fin in the same path. Filling closes both triangles by itself,
    // while the pen leaves the edge along the body undrawn.
    fins.moveTo(22, 14);
    fins.lineTo(44, 52);
    fins.lineTo(20, 44);
    p.setBrush(colour.darker(120));
    p.drawPath(fins);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xB8, 0x4D));
    QPainterPath flame;
    flame.moveTo(-16, 48);
    // The control point at y 100 pulls the curve halfway: the flame's lowest point is y 74.
    flame.quadTo(0, 100, 16, 48);
    flame.closeSubpath();
    p.drawPath(flame);
    p.restore();
    // Drawn after the restore, so these positions are plain image coordinates again.
    sparkle(p, QPointF(70, 80), 12);
    sparkle(p, QPointF(190, 186), 9);
}

void diamondThrone(QPainter& p, const QColor& colour)
{
    QPainterPath gem;
    gem.moveTo(72, 104);
    gem.lineTo(100, 70);
    gem.lineTo(156, 70);
    gem.lineTo(184, 104);
    gem.lineTo(128, 196);
    gem.closeSubpath();
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour.lighter(130));
    p.drawPath(gem);
    p.setPen(QPen(QColor(255, 255, 255, 180), 3));
    // The facet lines reuse the corners of the outline: one joins the side corners at y 104, the
    // others run from x 112 and 144 on it to the bottom tip and the top corners. Moving a corner
    // means moving them too.
    p.drawLine(QPointF(72, 104), QPointF(184, 104));
    p.drawLine(QPointF(112, 104), QPointF(128, 196));
    p.drawLine(QPointF(144, 104), QPointF(128, 196));
    p.drawLine(QPointF(100, 70), QPointF(112, 104));
    p.drawLine(QPointF(156, 70), QPointF(144, 104));
    sparkle(p, QPointF(184, 70), 14);
}

void moonWolf(QPainter& p, const QColor& colour)
{
    QPainterPath moon;
    moon.addEllipse(centre + QPointF(-6, -10), 70, 70);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(30, -34), 62, 62);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.lighter(150));
    // The cut-out circle's centre is about 43 pixels from the moon's, and 43 + 62 exceeds the
    // moon's radius of 70. The cut therefore breaks through the rim and leaves a crescent open to
    // the upper right.
    p.drawPath(moon.subtracted(bite));
    // The wolf's head howling at the moon, as a silhouette.
    QPainterPath wolf;
    wolf.moveTo(110, 200);
    wolf.lineTo(122, 150);
    wolf.lineTo(132, 126);
    wolf.lineTo(138, 104);
    wolf.lineTo(148, 122);
    wolf.lineTo(178, 96);
    wolf.lineTo(172, 116);
    wolf.lineTo(160, 134);
    wolf.lineTo(170, 160);
    wolf.lineTo(166, 200);
    wolf.closeSubpath();
    p.setBrush(QColor(0x1A, 0x1B, 0x2A));
    p.setPen(QPen(colour.lighter(170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wolf);
    sparkle(p, QPointF(190, 70), 10);
    sparkle(p, QPointF(66, 170), 8);
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt chooses its platform plugin while QGuiApplication is constructed, so this has to come
    // first. It lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt takes the arguments it recognises
    // out of argc and argv.
    if (argc != 3) {
        std::fputs("usage: flirtdex_asset_painter <program icon> <output folder>\n", stderr);
        return 2;
    }
    const QString iconPath = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    out.mkpath(u"emblems"_s);

    // The start-up screen shows the icon cut to a circle.
    const QImage icon(iconPath);
    if (icon.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(iconPath));
        return 1;
    }
    QImage round(272, 272, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    round.fill(Qt::transparent);
    {
        QPainter p(&round);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, 272, 272));
        p.setClipPath(circle);
        p.fillRect(round.rect(), QColor(0x1B, 0x1C, 0x2C));
        // The icon is scaled to 312 pixels and shifted by -20, which crops 20 pixels on each side
        // of the 272-pixel picture. The fill beneath shows wherever the icon is transparent.
        p.drawImage(QRectF(-20, -20, 312, 312), icon);
    }
    if (!save(round, out.filePath(u"app_icon_round.png"_s)))
        return 1;

    using Painter = std::function<void(QPainter&, const QColor&)>;
    // Each row holds the file name without its suffix, the opaque theme colour and the function
    // that paints the motif.
    const QList<std::tuple<QString, QRgb, Painter>> emblems{
        {u"spark_crown"_s, 0xFF9B8CFF, sparkCrown},     {u"neon_kiss"_s, 0xFFFF5BA7, neonKiss},
        {u"midnight_compass"_s, 0xFF40C9FF, midnightCompass}, {u"gold_laurel"_s, 0xFFFFC857, goldLaurel},
        {u"cosmic_rocket"_s, 0xFF768CFF, cosmicRocket}, {u"diamond_throne"_s, 0xFF63E6BE, diamondThrone},
        {u"moon_wolf"_s, 0xFF6AC8FF, moonWolf},
    };
    for (const auto& [name, rgb, paint] : emblems) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in an inner block so that it has finished with the image before
            // the image is saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            const QColor colour = QColor::fromRgba(rgb);
            badge(p, colour);
            paint(p, colour);
        }
        // The first failed write ends the run with status 1; pictures written before it stay in
        // the folder.
        if (!save(image, out.filePath(u"emblems/"_s + name + u".png"_s)))
            return 1;
    }
    return 0;
}
