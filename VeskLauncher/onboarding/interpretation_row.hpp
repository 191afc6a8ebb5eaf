#pragma once
// The row under the practice field that says what the launcher would do: an icon or a
// symbol, a title and a subtitle, each one line cut at its end, on the soft accent; muted
// and without background while the field is empty. Its bottom corners follow the practice
// card's. Main thread only.
#include <QWidget>

#include "onboarding/practice_interpretation.hpp"

namespace vesk {

class SymbolIcons;

class InterpretationRow final : public QWidget {
 public:
  explicit InterpretationRow(SymbolIcons& symbols, QWidget* parent = nullptr);

  void showInterpretation(PracticeInterpretation interpretation);
  const PracticeInterpretation& interpretation() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  PracticeInterpretation shown_;
};

}  // namespace vesk
