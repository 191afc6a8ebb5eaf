#pragma once
// The standard row of a settings card: a 13-point label with an optional detail line below
// it that wraps, and the row's controls at the right end; at least 44 points high, inset 14
// at the sides and 8 above and below. Main thread only.
#include <optional>

#include <QWidget>

class QHBoxLayout;

namespace vesk {

class TokenLabel;

class SettingsRow : public QWidget {
 public:
  SettingsRow(const QString& label, const std::optional<QString>& detail, QWidget* parent = nullptr);

  // Appends a control at the right end.
  void addTrailing(QWidget* control);

  TokenLabel* label() const { return label_; }
  TokenLabel* detail() const { return detail_; }  // null without one

 private:
  TokenLabel* label_ = nullptr;
  TokenLabel* detail_ = nullptr;
  QHBoxLayout* trailing_ = nullptr;
};

}  // namespace vesk
