/*
 * Shows a wrapped, selectable line of text on a filled strip and hides itself when given none.
 * Visibility and text change together in say(), and text() reads them back.
 */
#include "onboarding/notice_banner.hpp"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

NoticeBanner::NoticeBanner(QWidget* parent) : QWidget(parent) {
  setObjectName("noticeBanner");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 10, 20, 10);
  label_ = new TokenLabel(QString(), &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::wrapped);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(label_);
  // Hidden explicitly, so showing the parent does not bring up an empty banner.
  hide();
}

void NoticeBanner::say(const QString& text) {
  label_->setText(text);
  setVisible(!text.isEmpty());
}

// isHidden() and not isVisible(): a banner whose window has not been shown yet still reports its
// text.
QString NoticeBanner::text() const { return isHidden() ? QString() : label_->text(); }

void NoticeBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const SettingsTokens& tokens = tokensOf(this);
  painter.fillRect(rect(), tokens.card);
  painter.fillRect(QRect(0, 0, width(), 1), tokens.sep);
}

}  // namespace vesk
