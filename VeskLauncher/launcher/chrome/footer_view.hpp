#pragma once
// The launcher's footer: the message, or the toast with its check mark, at the left; the
// key hints at the right. Redraws on every change of the chrome; a drag on it moves the
// panel. Main thread only.
#include <QWidget>

#include "launcher/chrome/launcher_chrome.hpp"
#include "launcher/icons/icon_provider.hpp"

namespace vesk {

class LauncherFooterView final : public QWidget {
  Q_OBJECT
 public:
  LauncherFooterView(LauncherChrome& chrome, IconProvider& icons, QWidget* parent = nullptr);

  // The message as it fits in `width`: cut at its head, so its end stays readable.
  static QString fittedMessage(const QString& text, const QFont& font, double width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  LauncherChrome& chrome_;
  IconProvider& icons_;
};

}  // namespace vesk
