#pragma once
// The scrolling body of a settings pane: groups stacked 22 points apart, 28 points from the
// pane's sides, always as wide as the pane less those margins. Main thread only.
#include <QScrollArea>

class QVBoxLayout;

namespace vesk {

class SettingsForm final : public QScrollArea {
 public:
  explicit SettingsForm(QWidget* parent = nullptr);
  // A form that fills `pane` edge to edge, as the body of a settings pane.
  static SettingsForm* filling(QWidget& pane);

  // Appends a group (or any widget) below the others.
  void add(QWidget* widget);
  // The space between two widgets of the form, 22 unless changed.
  void setSpacing(int points);

 private:
  QVBoxLayout* stack_ = nullptr;
};

}  // namespace vesk
