#pragma once
// A caption over a text box: one line (QLineEdit), or wrapped text that grows from one line
// to six and scrolls beyond (QPlainTextEdit). Every keystroke is written through the
// binding; refresh() shows the bound text without writing it and without moving the cursor
// when the text is already shown. Main thread only.
#include <optional>
#include <string>

#include <QWidget>

#include "ui/binding.hpp"

class QLineEdit;
class QPlainTextEdit;

namespace vesk {

class TokenLabel;

class InspectorField final : public QWidget {
 public:
  InspectorField(const QString& label, Binding<std::string> text, const std::optional<std::string>& prompt,
                 bool monospaced, bool multiline, QWidget* parent = nullptr);

  void refresh();
  void setPrompt(const std::optional<std::string>& prompt);

  TokenLabel* caption() const { return caption_; }
  QLineEdit* lineEdit() const { return line_; }        // null for a multi-line field
  QPlainTextEdit* textEdit() const { return multi_; }  // null for a one-line field
  QWidget* box() const { return box_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void applyColours();
  void fitHeight();

  Binding<std::string> text_;
  TokenLabel* caption_ = nullptr;
  QWidget* box_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  bool showing_ = false;
};

}  // namespace vesk
