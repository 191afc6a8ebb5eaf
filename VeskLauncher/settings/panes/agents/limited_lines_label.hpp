#pragma once
// A text in one colour of the settings palette that wraps onto at most a given number of
// lines; the last of them ends in "…" when more would follow. Line breaks of the text are
// kept. Main thread only.
#include <QFont>
#include <QStringList>
#include <QWidget>

#include "ui/settings_tokens.hpp"
#include "ui/text_lines.hpp"

namespace vesk {

class LimitedLinesLabel final : public QWidget {
 public:
  LimitedLinesLabel(const QString& text, QColor SettingsTokens::*colour, const QFont& font, int maxLines,
                    QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // What is shown at the current width.
  QStringList shownLines() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor SettingsTokens::*colour_;
  int maxLines_;
};

}  // namespace vesk
