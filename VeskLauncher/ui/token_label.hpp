#pragma once
// A text in one colour of the settings palette, read at every paint. One line that is cut
// with "…" when it does not fit (at the end, or where setElideMode says), or wrapped onto as
// many lines as it needs, a word wider than the line broken inside. Main thread only.
#include <QLabel>

#include "ui/settings_tokens.hpp"

namespace vesk {

// `text` with each command-line option and the word before it ("VeskLauncher --settings",
// "/opt/vesk/bin/VeskLauncher --settings") made one word, so that a line never ends inside the
// command: its hyphens non-breaking (U+2011), the space a no-break space, and a word joiner
// (U+2060) after each slash of a path. For painting only: a copy wants the typed characters.
QString unbrokenCommands(const QString& text);

class TokenLabel final : public QLabel {
 public:
  enum class Lines { one, wrapped };
  using Colour = QColor SettingsTokens::*;

  // A null `colour` paints in the palette's text colour, for a window outside the settings.
  TokenLabel(const QString& text, Colour colour, const QFont& font, Lines lines, QWidget* parent = nullptr);

  // A colour of its own instead of a token (white on the accent, the danger red).
  void setFixedColour(const QColor& colour);
  QColor shownColour() const;
  // Where a one-line text that does not fit is cut; paths keep both ends with ElideMiddle.
  void setElideMode(Qt::TextElideMode mode);
  // The most lines a wrapped text shows, the last cut with "…" where it goes on; 0: all.
  void setMostLines(int lines);
  // The text as painted at the label's present width. A wrapped text keeps each command it
  // names on one line (unbrokenCommands); text(), and so what a selection copies, keeps the
  // command as it is typed.
  QString shownText() const;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize minimumSizeHint() const override;

 private:
  // The wrapped text as painted at `width`: each command it names on one line, no more than the
  // most lines.
  QString wrappedText(int width) const;
  // Whether a word of `shown` is wider than a line of `width`: such a word breaks inside.
  bool wordWiderThan(const QString& shown, int width) const;

  Colour colour_;
  QColor fixed_;
  Lines lines_;
  Qt::TextElideMode elide_ = Qt::ElideRight;
  int mostLines_ = 0;
};

}  // namespace vesk
