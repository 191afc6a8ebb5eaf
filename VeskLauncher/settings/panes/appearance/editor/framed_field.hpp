#pragma once
// A borderless text field on a rounded control-coloured frame with a hairline edge, 24
// points high, the text 8 points from the frame's sides: the editor's "Font" field. Main
// thread only.
#include <QWidget>

namespace vesk {

class PlainTextField;

class FramedField final : public QWidget {
 public:
  FramedField(const QString& placeholder, const QFont& font, const QString& accessibleName, QWidget* parent = nullptr);

  PlainTextField* field() const { return field_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlainTextField* field_ = nullptr;
};

}  // namespace vesk
