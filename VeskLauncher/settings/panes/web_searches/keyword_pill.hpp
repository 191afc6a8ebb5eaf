#pragma once
// The keyword cell of a web search row: a borderless field in the 12-point semibold fixed
// font on an accent pill that is as wide as the keyword plus 6 points (never narrower than
// the placeholder "kw", never wider than 70 points), inset 7 at the sides and 2 above and
// below. Main thread only.
#include <QWidget>

namespace vesk {

class PlainTextField;

// The width of the pill's text area for a keyword and the placeholder of these widths.
int keywordTextWidth(int keywordWidth, int placeholderWidth);

class KeywordPill final : public QWidget {
 public:
  explicit KeywordPill(QWidget* parent = nullptr);

  PlainTextField* field() const { return field_; }
  // Sizes the pill to the field's present text.
  void fitText();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlainTextField* field_ = nullptr;
};

}  // namespace vesk
