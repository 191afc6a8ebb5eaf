#pragma once
// The parts of a settings pane's form, from the outside in: the scrolling form, its titled
// groups, the rounded cards that hold rows, the standard row and the row with a switch. Main
// thread only.
#include <optional>
#include <vector>

#include <QScrollArea>
#include <QWidget>

#include "ui/vesk_switch.hpp"

class QVBoxLayout;
class QHBoxLayout;

namespace vesk {

class SettingsCard;
class TokenLabel;

// The scrolling body of a settings pane: groups stacked 22 points apart, 28 points from the
// pane's sides, always as wide as the pane less those margins. Main thread only.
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

// A titled group of a settings form: an optional 12-point title, a card holding the rows and
// an optional footnote that wraps onto as many lines as it needs, 6 points apart. Main
// thread only.
class SettingsGroup final : public QWidget {
 public:
  SettingsGroup(const std::optional<QString>& title, const std::optional<QString>& footnote, QWidget* parent = nullptr);

  void addRow(QWidget* row);
  SettingsCard* card() const { return card_; }
  TokenLabel* footnote() const { return footnote_; }  // null without one

 private:
  SettingsCard* card_ = nullptr;
  TokenLabel* footnote_ = nullptr;
};

// A rounded card of rows: 12-point corners, the card colour, a hairline border inside the
// edge and a 1-point line in the separator colour between each two shown rows, edge to
// edge. Rows bring their own insets; a hidden row takes no line. Main thread only.
class SettingsCard final : public QWidget {
 public:
  explicit SettingsCard(QWidget* parent = nullptr);

  void addRow(QWidget* row);
  // The lines between the shown rows, in the card's coordinates.
  std::vector<QRectF> separatorLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* rows_ = nullptr;
};

// The standard row of a settings card: a 13-point label with an optional detail line below
// it that wraps, and the row's controls at the right end; at least 44 points high, inset 14
// at the sides and 8 above and below. Main thread only.
class SettingsRow : public QWidget {
 public:
  SettingsRow(const QString& label, const std::optional<QString>& detail, QWidget* parent = nullptr);

  // Appends a control at the right end.
  void addTrailing(QWidget* control);
  // Puts `widget` under the texts, as wide as they are; the row takes it as its child.
  void addBelow(QWidget* widget);

  TokenLabel* label() const { return label_; }
  TokenLabel* detail() const { return detail_; }  // null without one

 private:
  TokenLabel* label_ = nullptr;
  TokenLabel* detail_ = nullptr;
  QVBoxLayout* texts_ = nullptr;
  QHBoxLayout* trailing_ = nullptr;
};

// A settings row whose control is a VeskSwitch bound to one Boolean. Main thread only.
class SwitchRow final : public SettingsRow {
 public:
  SwitchRow(const QString& label, const std::optional<QString>& detail, Binding<bool> isOn, QWidget* parent = nullptr);

  VeskSwitch* control() const { return switch_; }

 private:
  VeskSwitch* switch_ = nullptr;
};

}  // namespace vesk
