// The least a Qt program pays to put an icon in the tray: a bare QApplication with a
// QSystemTrayIcon and a two-row menu, nothing of Vesk Launcher linked. bench/app_compare.sh
// times it beside the launcher, so that its figures show which part of the start and of the
// idle memory is Qt's own and which is the launcher's.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QPixmap glyph(22, 22);
  glyph.fill(Qt::transparent);
  {
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.drawEllipse(3, 3, 16, 16);
  }
  QMenu menu;
  menu.addAction("Open");
  menu.addAction("Quit", &application, &QApplication::quit);
  QSystemTrayIcon icon{QIcon(glyph)};
  icon.setContextMenu(&menu);
  icon.show();
  return QApplication::exec();
}
