/*
 * Runs a modal file dialog set up from the request and returns the accepted paths, or an empty
 * list when the user cancels.
 */
#include "platform/qt/qt_file_picker.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>

namespace vesk {

std::vector<std::filesystem::path> QtFilePicker::choose(const PickRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     QString::fromStdString(request.startFolder.string()));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (request.kind == PickRequest::Kind::folders) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  } else {
    dialog.setFileMode(request.severalAtOnce ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList patterns;
    for (const auto& filter : request.nameFilters) patterns << QString::fromStdString(filter);
    // Joined by spaces, the patterns form one filter entry that accepts them all: {"*.png",
    // "*.jpg"} becomes "*.png *.jpg".
    if (!patterns.isEmpty()) dialog.setNameFilter(patterns.join(' '));
  }
  // The non-native dialog picks several folders too once its views allow extended selection.
  if (request.kind == PickRequest::Kind::folders && request.severalAtOnce) {
    // QFileDialog has no file mode for several folders, so its views are changed directly. This
    // needs DontUseNativeDialog set first, as a native dialog has no such child views to find.
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
      view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
  std::vector<std::filesystem::path> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& file : dialog.selectedFiles()) chosen.emplace_back(file.toStdString());
  return chosen;
}

}  // namespace vesk
