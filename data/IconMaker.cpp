// Writes the program's icon, as the windows draw it, to a Windows icon file:
// one PNG image for each of its sizes, which Windows reads from Vista on.
// Run on the build machine when the Windows program is built.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>
#include <cstdio>

#include "ui/Pictures.h"

namespace {

void Append16(QByteArray& out, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Append32(QByteArray& out, quint32 value) {
  const quint32 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

QByteArray Png(const QPixmap& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

// The icon file: a header, one entry per image (its size, 0 meaning 256, and
// where its PNG lies in the file), then the images.
QByteArray IconFile(const QIcon& icon) {
  QList<QByteArray> images;
  QList<int> sides;
  for (const QSize& size : icon.availableSizes()) {
    images.append(Png(icon.pixmap(size)));
    sides.append(size.width());
  }
  QByteArray file;
  Append16(file, 0);
  Append16(file, 1);
  Append16(file, static_cast<quint16>(images.size()));
  quint32 offset = static_cast<quint32>(6 + 16 * images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    const auto side = static_cast<char>(sides[i] >= 256 ? 0 : sides[i]);
    file.append(side).append(side).append('\0').append('\0');
    Append16(file, 1);
    Append16(file, 32);
    Append32(file, static_cast<quint32>(images[i].size()));
    Append32(file, offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) file.append(image);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: zonivo_icon_maker FILE.ico\n", stderr);
    return 2;
  }
  QFile out(QString::fromLocal8Bit(argv[1]));
  return out.open(QIODevice::WriteOnly) && out.write(IconFile(zonivo::ProgramIcon())) > 0 ? 0 : 1;
}
