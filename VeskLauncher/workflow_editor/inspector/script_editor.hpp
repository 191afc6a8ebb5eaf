#pragma once
// The script box of run-script and script-filter nodes: monospaced light text on a fixed
// dark background in both appearances, 240 points high by preference, never less than 200
// or more than 420; longer scripts scroll inside it. Every change is written through the
// binding; refresh() shows the bound text without writing it. Main thread only.
#include <string>

#include <QPlainTextEdit>

#include "ui/binding.hpp"

namespace vesk {

class ScriptEditor final : public QPlainTextEdit {
 public:
  static constexpr int kMinimumHeight = 200;
  static constexpr int kIdealHeight = 240;
  static constexpr int kMaximumHeight = 420;

  explicit ScriptEditor(Binding<std::string> text, QWidget* parent = nullptr);

  void refresh();
  QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), kIdealHeight}; }

 private:
  Binding<std::string> text_;
  bool showing_ = false;
};

}  // namespace vesk
