/*
 * Paints the program's pictures at run time. The banner and yellow buttons are drawn on canvases
 * scaled by the screen's pixel ratio, and the icon at seven fixed sizes on a 128-unit square. The
 * banner and icon share one logo routine and the same three-stop blue gradient.
 */
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zonivo {
namespace {

// The logo: a rounded white tile holding a globe of three blue rings.
void DrawLogo(QPainter& p, QRectF tile) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawRoundedRect(tile, 10, 10);
  // The globe sits 9 units inside the tile; on the icon's 96-unit tile that gives a 78-unit
  // circle.
  const QRectF globe = tile.adjusted(9, 9, -9, -9);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 112, 220), 3));
  p.drawEllipse(globe);
  // Narrowing each side by 28% of the width leaves an inner ring 44% as wide as the globe, about
  // 34 units on the icon.
  p.drawEllipse(globe.adjusted(globe.width() * 0.28, 0, -globe.width() * 0.28, 0));
  p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
  p.setBrush(QColor(255, 196, 0));
  p.setPen(Qt::NoPen);
  // A yellow dot of radius 5 near the globe's top-right corner.
  p.drawEllipse(QPointF(globe.right() - 2, globe.top() + 4), 5, 5);
}

void DrawTitle(QPainter& p, QRectF area) {
  QFont font = p.font();
  // For an 85-pixel banner the title area is 68 high, so the font is int(68 × 0.42) = 28 pixels.
  font.setPixelSize(static_cast<int>(area.height() * 0.42));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zonivo DNS"));
}

// A transparent picture of `size` that stays sharp on high-density screens.
QPixmap Canvas(QSize size) {
  // Without a QGuiApplication the ratio falls back to 1.
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  // At ratio 2 the pixmap holds twice the pixels each way, yet with the ratio set painters still
  // work in `size` units.
  QPixmap canvas(size * ratio);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::transparent);
  return canvas;
}

}  // namespace

QPixmap HeaderBanner(QSize size) {
  QPixmap banner = Canvas(size);
  QPainter p(&banner);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor(0, 70, 170));
  sky.setColorAt(0.6, QColor(0, 136, 255));
  sky.setColorAt(1, QColor(90, 190, 255));
  p.fillRect(QRect(QPoint(0, 0), size), sky);
  p.setPen(QPen(QColor(255, 255, 255, 40), 18));
  // Angles are in sixteenths of a degree, so this sweeps from 180 to 270 degrees; the box reaches
  // above the top, so only part of the arc shows.
  p.drawArc(QRectF(size.width() * 0.55, -size.height(), size.width(), size.height() * 2.4),
            180 * 16, 90 * 16);
  const qreal side = size.height() * 0.72;
  // For an 85-high banner: side 61.2, left edge 13.6, top 11.9, so the tile is centred vertically.
  const QRectF tile(size.height() * 0.16, (size.height() - side) / 2, side, side);
  DrawLogo(p, tile);
  DrawTitle(p, QRectF(tile.right() + 12, 0, size.width() - tile.right() - 12, size.height() * 0.8));
  return banner;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
    // Plain pixmaps here, not Canvas, so each is exactly `side` pixels and the icon gets one entry
    // per size.
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 128.0, side / 128.0);  // drawn on a 128-pixel square
    QLinearGradient sky(0, 0, 128, 128);
    sky.setColorAt(0, QColor(0, 70, 170));
    sky.setColorAt(0.6, QColor(0, 136, 255));
    sky.setColorAt(1, QColor(90, 190, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);
    DrawLogo(p, QRectF(16, 16, 96, 96));
    // Painting ends before the pixmap is handed to the icon.
    p.end();
    icon.addPixmap(picture);
  }
  return icon;
}

QPixmap YellowButtonPicture(QSize size, const char* captionUtf8, bool pressed) {
  QPixmap button = Canvas(size);
  QPainter p(&button);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(QPoint(0, 0), size);
  const QRectF face = area.adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient fill(0, 0, 0, size.height());
  // Pressed puts the darker colour on top and the lighter one below.
  fill.setColorAt(0, pressed ? QColor(235, 170, 0) : QColor(255, 236, 120));
  fill.setColorAt(1, pressed ? QColor(255, 214, 60) : QColor(250, 180, 0));
  p.setBrush(fill);
  p.setPen(QPen(QColor(170, 110, 0), 1));
  p.drawRoundedRect(face, 5, 5);
  QFont font = p.font();
  // On a 26-high button the caption is 26/2 + 1 = 14 pixels.
  font.setPixelSize(size.height() / 2 + 1);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(90, 50, 0));
  // Pressed also shifts the caption one pixel right and down.
  p.drawText(area.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter,
             QString::fromUtf8(captionUtf8));
  return button;
}

}  // namespace zonivo
