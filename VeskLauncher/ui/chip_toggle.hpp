#pragma once
// An on/off chip: a 24-point capsule with the title, which gains a check mark and the accent
// colours when on. A click flips it and writes through its binding. Main thread only.
#include <string>

#include <QAbstractButton>

#include "ui/binding.hpp"

namespace vesk {

// "✓ " + the title when on; the title alone when off. Pure.
std::string chipText(const std::string& title, bool isOn);

class ChipToggle final : public QAbstractButton {
 public:
  ChipToggle(const QString& title, Binding<bool> isOn, QWidget* parent = nullptr);

  // Shows the binding's value without writing it.
  void refresh();
  QString shownText() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont shownFont() const;

  QString title_;
  Binding<bool> isOn_;
};

}  // namespace vesk
