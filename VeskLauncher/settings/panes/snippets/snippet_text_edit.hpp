#pragma once
// The snippet editor's text box content: a borderless, transparent multi-line editor in the
// fixed-pitch font that writes every edit through its binding and shows a new text from the
// model without moving the caret when the text is what it already holds. Main thread only.
#include <string>

#include <QPlainTextEdit>

#include "ui/binding.hpp"

namespace vesk {

class SnippetTextEdit final : public QPlainTextEdit {
 public:
  explicit SnippetTextEdit(Binding<std::string> content, QWidget* parent = nullptr);

  // Shows the binding's text unless it is shown already.
  void refresh();

 protected:
  bool event(QEvent* event) override;

 private:
  Binding<std::string> content_;
  bool showing_ = false;
};

}  // namespace vesk
