#pragma once
// One entry of a list card: an icon or symbol 18 points square, a one-line 13-point text,
// and at the right end a remove button named `removeName`; at least 44 points high, inset
// 14 at the sides and 8 above and below, 14 between its parts. Main thread only.
#include <functional>

#include <QWidget>

namespace vesk {

class RemoveButton;
class SymbolIcons;
class TokenLabel;

class ListEntryRow : public QWidget {
 public:
  TokenLabel* label() const { return label_; }
  RemoveButton* removeButton() const { return remove_; }

 protected:
  ListEntryRow(QWidget* icon, const QString& text, const QString& removeName, SymbolIcons& symbols,
               std::function<void()> remove, QWidget* parent);

 private:
  TokenLabel* label_ = nullptr;
  RemoveButton* remove_ = nullptr;
};

}  // namespace vesk
