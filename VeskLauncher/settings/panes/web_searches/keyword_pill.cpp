/*
 * Keeps a text field's width in step with its contents and paints a rounded fill behind it. Each
 * text change runs fitText, which measures the text and fixes the field's width; the layout's
 * margins and the fixed size policy then carry that width to the pill.
 */
#include "settings/panes/web_searches/keyword_pill.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr int kPad = 6;
constexpr int kMaximum = 70;
// QLineEdit keeps two pixels of its own on either side of the text.
constexpr int kFieldMargins = 4;
}  // namespace

// A keyword 30 wide beside a placeholder of 14 gives 36; one of 80 would give 86 and is held at
// 70, so longer text scrolls inside the field.
int keywordTextWidth(int keywordWidth, int placeholderWidth) {
  return std::min(std::max(keywordWidth, placeholderWidth) + kPad, kMaximum);
}

KeywordPill::KeywordPill(QWidget* parent) : QWidget(parent) {
  setObjectName("keywordPill");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusRingBox(*this, 6);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(7, 2, 7, 2);
  field_ =
      new PlainTextField("kw", kitMonospacedFont(textSize::callout, QFont::DemiBold), &SettingsTokens::acc, "Keyword");
  row->addWidget(field_);
  QObject::connect(field_, &QLineEdit::textChanged, this, [this] { fitText(); });
  // The field starts empty and has sent no textChanged yet, so the first width is set here.
  fitText();
}

void KeywordPill::fitText() {
  const QFontMetrics metrics(field_->font());
  field_->setFixedWidth(keywordTextWidth(metrics.horizontalAdvance(field_->text()),
                                         metrics.horizontalAdvance(field_->placeholderText())) +
                        kFieldMargins);
}

void KeywordPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, rect(), 6, tokensOf(this).accs);
}

}  // namespace vesk
