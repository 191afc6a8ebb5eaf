#pragma once
// The practice card of the first-run window: a search-like field (a magnifying glass and a
// plain 18-point text field) over a hairline and the row that says what the launcher would
// do with the text. A rounded card, 14-point corners. Main thread only.
#include <QLineEdit>
#include <QWidget>

namespace vesk {

class InterpretationRow;
class SymbolIcons;

class PracticeCard final : public QWidget {
 public:
  explicit PracticeCard(SymbolIcons& symbols, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  InterpretationRow* interpretationRow() const { return row_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The field draws with the palette's colours: they follow the settings palette.
  void applyFieldColours();

  QLineEdit* field_ = nullptr;
  InterpretationRow* row_ = nullptr;
  QWidget* separator_ = nullptr;
};

}  // namespace vesk
