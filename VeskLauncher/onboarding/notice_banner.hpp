#pragma once
// A line across the foot of the first-run window, on the card colour of the settings palette
// with a separator over it: how to reach the application where the desktop has no tray.
// Hidden while it has no text. Main thread only.
#include <QWidget>

namespace vesk {

class TokenLabel;

class NoticeBanner final : public QWidget {
 public:
  explicit NoticeBanner(QWidget* parent = nullptr);

  // Shows `text`; an empty one hides the banner.
  void say(const QString& text);
  QString text() const;
  TokenLabel* label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TokenLabel* label_;
};

}  // namespace vesk
