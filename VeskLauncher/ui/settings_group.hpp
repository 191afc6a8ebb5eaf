#pragma once
// A titled group of a settings form: an optional 12-point title, a card holding the rows and
// an optional footnote that wraps onto as many lines as it needs, 6 points apart. Main
// thread only.
#include <optional>

#include <QWidget>

namespace vesk {

class SettingsCard;
class TokenLabel;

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

}  // namespace vesk
