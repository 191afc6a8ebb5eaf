// The least a Qt program pays to put an icon in the tray: a bare QApplication with a
// QSystemTrayIcon and a two-row menu, nothing of Vesk Launcher linked. bench/app_compare.sh
// times it beside the launcher, so that its figures show which part of the start and of the
// idle memory is Qt's own and which is the launcher's.
//   qt_tray_floor [--panel]
// With --panel it also shows, with the keyboard, a frameless window of the launcher panel's
// size: a text field over a list whose rows, each with an icon of the desktop's theme, follow
// the text. Escape hides it, and the allocator then hands back its free pages, as the
// launcher's does: the least a Qt panel that takes typing costs, to start and to keep.
#include <malloc.h>

#include <memory>

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

class Panel : public QWidget {
 public:
  Panel() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* field = new QLineEdit(this);
    field->setPlaceholderText("Search");
    auto* rows = new QListWidget(this);
    layout->addWidget(field);
    layout->addWidget(rows);
    connect(field, &QLineEdit::textChanged, rows, [rows](const QString& text) {
      rows->clear();
      for (int row = 0; row < 8; ++row)
        rows->addItem(new QListWidgetItem(QIcon::fromTheme("utilities-terminal"), text + QString::number(row)));
    });
    resize(900, 538);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    hide();
    ::malloc_trim(0);
  }
};

}  // namespace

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
  // Made only when asked for: a bare tray icon makes no window of its own.
  std::unique_ptr<Panel> panel;
  if (QApplication::arguments().contains("--panel")) {
    panel = std::make_unique<Panel>();
    panel->show();
    panel->activateWindow();
  }
  return QApplication::exec();
}
