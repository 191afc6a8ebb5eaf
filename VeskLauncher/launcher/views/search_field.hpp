#pragma once
// The one-line field at the top of the launcher: no frame, no background, no completion.
// The launcher sets its font, colours and placeholder and reads and writes its text. Main
// thread only.
#include <QLineEdit>

namespace vesk {

class SearchField final : public QLineEdit {
  Q_OBJECT
 public:
  explicit SearchField(QWidget* parent = nullptr);

  // The typed text's colour and the placeholder's.
  void setColours(const QColor& text, const QColor& placeholder);
};

}  // namespace vesk
