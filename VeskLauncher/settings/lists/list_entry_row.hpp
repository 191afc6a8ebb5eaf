#pragma once
// One entry of a list card: an icon or symbol 18 points square, a one-line 13-point text
// (optionally with an 11-point detail line under it), and at the right end a remove button
// named `removeName`; at least 44 points high, inset 14 at the sides and 8 above and below,
// 14 between its parts. Main thread only.
#include <functional>

#include <QWidget>

class QVBoxLayout;

namespace vesk {

class RemoveButton;
class SymbolIcons;
class TokenLabel;

class ListEntryRow : public QWidget {
 public:
  TokenLabel* label() const { return label_; }
  TokenLabel* detail() const { return detail_; }  // null until setDetail
  // Shows `text` in the tertiary colour under the label.
  void setDetail(const QString& text);
  RemoveButton* removeButton() const { return remove_; }

 protected:
  ListEntryRow(QWidget* icon, const QString& text, const QString& removeName, SymbolIcons& symbols,
               std::function<void()> remove, QWidget* parent);

 private:
  QVBoxLayout* texts_ = nullptr;
  TokenLabel* label_ = nullptr;
  TokenLabel* detail_ = nullptr;
  RemoveButton* remove_ = nullptr;
};

}  // namespace vesk
