#pragma once
// The last row of a list card: one accent-coloured text button "+ " and the title, and empty
// space after it that does not react to clicks. At least 40 points high. Main thread only.
#include <functional>

#include <QWidget>

class QAbstractButton;

namespace vesk {

class AddRow final : public QWidget {
 public:
  AddRow(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

  QAbstractButton* button() const { return button_; }

 private:
  QAbstractButton* button_ = nullptr;
};

}  // namespace vesk
