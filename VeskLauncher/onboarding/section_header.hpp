#pragma once
// The header row of a section of the first-run window: a semibold title at the left and a
// caption ("1 of 3 done") at the right, both 12-point secondary text shown as given. Main
// thread only.
#include <QWidget>

namespace vesk {

class TokenLabel;

class SectionHeader final : public QWidget {
 public:
  SectionHeader(const QString& title, const QString& caption, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const;

 private:
  TokenLabel* caption_ = nullptr;
};

}  // namespace vesk
