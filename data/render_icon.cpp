// Writes the application's icon as a PNG of the given size, drawn by the code that draws the
// logo in the application's windows, so that the installed icons and the windows agree.
// Usage: vesk_render_icon <size> <file.png>. Run by the build.
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/vesk_logo_view.hpp"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::fputs("usage: vesk_render_icon <size> <file.png>\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int size = std::atoi(argv[1]);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    vesk::paintVeskLogo(painter, QPointF(0, 0), size);
  }
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "vesk_render_icon: could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
