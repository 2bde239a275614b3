// plyvanto-make-pictures ICONDIR SKINDIR: draws the program icon in the sizes a
// desktop wants (plyvanto-48.png, ...) and the skin pictures offered by the
// skin selection (BMP files sized for the information window and the panel).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

#include "pictures/PlayerIcon.h"

namespace {

// name gives the file names, top and bottom are the ends of the vertical background, and glow is
// the translucent colour of the corner highlight.
struct Skin {
  const char* name;
  QColor top;
  QColor bottom;
  QColor glow;
};

// Information window skin: 314 x 292; panel skin: 152 x 61 (stretched to fit).
QImage DrawSkin(const Skin& skin, QSize size) {
  // The image has no alpha. The glow's transparent end blends over the base fill and leaves no
  // holes in the picture.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient base(0, 0, 0, size.height());
  base.setColorAt(0, skin.top);
  base.setColorAt(1, skin.bottom);
  painter.fillRect(image.rect(), base);
  // The glow is centred 80% across and 15% down, with a radius of 60% of the width.
  QRadialGradient glow(size.width() * 0.8, size.height() * 0.15, size.width() * 0.6);
  glow.setColorAt(0, skin.glow);
  glow.setColorAt(1, Qt::transparent);
  painter.fillRect(image.rect(), glow);
  painter.setPen(QColor(255, 255, 255, 40));
  // A faint white line is drawn on every sixth row from row 3. For the 61-pixel panel, that is
  // rows 3, 9, …, 57: ten lines.
  for (int y = 3; y < size.height(); y += 6) painter.drawLine(0, y, size.width(), y);
  return image;
}

bool Save(const QImage& image, const QString& path) {
  if (image.save(path)) return true;
  std::fprintf(stderr, "plyvanto-make-pictures: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // This must be set before QGuiApplication is built, so the tool runs with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: plyvanto-make-pictures ICONDIR SKINDIR\n");
    return 2;
  }
  const QDir icons(QString::fromLocal8Bit(argv[1]));
  const QDir skins(QString::fromLocal8Bit(argv[2]));
  // mkpath also makes any missing parent folders. If a folder cannot be made, the tool exits with
  // 1 before drawing anything.
  if (!QDir().mkpath(icons.path()) || !QDir().mkpath(skins.path())) return 1;

  bool ok = true;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    ok = Save(pictures::DrawPlayerIcon(size), icons.filePath(QStringLiteral("plyvanto-%1.png").arg(size))) && ok;

  const Skin kSkins[] = {
      {"ocean", QColor(20, 60, 130), QColor(10, 120, 170), QColor(140, 220, 255, 120)},
      {"graphite", QColor(70, 72, 80), QColor(28, 30, 36), QColor(200, 200, 210, 80)},
      {"sunset", QColor(120, 40, 90), QColor(230, 110, 50), QColor(255, 220, 120, 130)},
  };
  for (const Skin& skin : kSkins) {
    const QString name = QString::fromLatin1(skin.name);
    ok = Save(DrawSkin(skin, QSize(314, 292)), skins.filePath(name + QStringLiteral(".bmp"))) && ok;
    ok = Save(DrawSkin(skin, QSize(152, 61)), skins.filePath(name + QStringLiteral(" panel.bmp"))) && ok;
  }
  return ok ? 0 : 1;
}
