#pragma once
// A text to copy with its copy button: the text whole on a rounded
// field, "Copy" beside it, "Copied" while the pane says this box was copied last. The pane
// keeps that state; the box only reports presses. Main thread only.
#include <functional>

#include <QWidget>

namespace vesk {

class CodeText;
class ControlButton;

class CopyBox final : public QWidget {
 public:
  CopyBox(const QString& text, std::function<void()> onCopy, QWidget* parent = nullptr);

  void setCopied(bool copied);
  CodeText* text() const { return text_; }
  ControlButton* button() const { return button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* field_ = nullptr;
  CodeText* text_ = nullptr;
  ControlButton* button_ = nullptr;
};

}  // namespace vesk
