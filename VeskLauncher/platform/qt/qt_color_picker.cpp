/*
 * Runs a modal colour dialog over the active window and returns the colour the user accepts, or
 * nothing when the dialog is cancelled or closed.
 */
#include "platform/qt/qt_color_picker.hpp"

#include <QApplication>
#include <QColorDialog>

namespace vesk {

std::optional<QColor> QtColorPicker::choose(const QColor& initial, const std::string& title) {
  QColorDialog dialog(initial, QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

}  // namespace vesk
