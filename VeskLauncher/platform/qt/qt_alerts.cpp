/*
 * Shows message boxes that share one title and stay on top, and blocks in exec() until the user
 * has closed them.
 */
#include "platform/qt/qt_alerts.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vesk {
namespace {

void fill(QMessageBox& box, const AlertText& text) {
  box.setWindowTitle(QStringLiteral("Vesk Launcher"));
  box.setText(QString::fromStdString(text.message));
  box.setInformativeText(QString::fromStdString(text.informative));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

bool QtAlerts::confirm(const AlertText& text, const std::string& confirmButton, const std::string& cancelButton) {
  QMessageBox box;
  fill(box, text);
  QPushButton* yes = box.addButton(QString::fromStdString(confirmButton), QMessageBox::AcceptRole);
  QPushButton* no = box.addButton(QString::fromStdString(cancelButton), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  // Shown before exec() so that raise() and activateWindow() have a window to act on; exec()
  // returns only once the box is closed.
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
  // Escape counts as the cancel button, so only a click on the confirm button gives true.
  return box.clickedButton() == yes;
}

void QtAlerts::inform(const AlertText& text) {
  QMessageBox box;
  fill(box, text);
  box.addButton(QMessageBox::Ok);
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
}

void QtAlerts::beep() { QApplication::beep(); }

}  // namespace vesk
