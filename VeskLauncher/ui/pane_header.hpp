#pragma once
// The title bar at the top of a settings pane: a 15-point title, an optional one-line
// subtitle below it, and the pane's buttons at the right end, 52 points high. It paints no
// background of its own. Main thread only.
#include <optional>

#include <QWidget>

class QHBoxLayout;

namespace vesk {

class TokenLabel;

class PaneHeader final : public QWidget {
 public:
  static constexpr int kHeight = 52;

  PaneHeader(const QString& title, const std::optional<QString>& subtitle, QWidget* parent = nullptr);

  // Appends a button at the right end; buttons are 12 points apart.
  void addAction(QWidget* action);

  TokenLabel* title() const { return title_; }
  TokenLabel* subtitle() const { return subtitle_; }  // null without a subtitle

 private:
  TokenLabel* title_ = nullptr;
  TokenLabel* subtitle_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
};

}  // namespace vesk
