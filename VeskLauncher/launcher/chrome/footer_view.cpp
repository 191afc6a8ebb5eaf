/*
 * Measures the hints and the message, has layoutFooter place them, then draws them, all within one
 * paint and from the chrome's current state. The widths measured in the first half are taken apart
 * again in the second, so both halves must use the same font, gaps and cap sizes. A toast takes
 * the place of the footer text and is drawn differently: with a mark, in the title colour and cut
 * at its end.
 */
#include "launcher/chrome/footer_view.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include "launcher/chrome/footer_layout.hpp"
#include "launcher/chrome/keycap.hpp"
#include "launcher/chrome/symbol_glyph.hpp"
#include "launcher/paint/text_line.hpp"
#include "launcher/views/window_drag.hpp"

namespace vesk {

namespace {

constexpr double kHintGap = 5;
constexpr double kToastGap = 6;
constexpr double kFontSize = 12;

}  // namespace

LauncherFooterView::LauncherFooterView(LauncherChrome& chrome, IconProvider& icons, QWidget* parent)
    : QWidget(parent), chrome_(chrome), icons_(icons) {
  // QWidget::update has several overloads; qOverload picks the one without arguments, which
  // repaints the whole view.
  connect(&chrome_, &LauncherChrome::changed, this, qOverload<>(&QWidget::update));
}

QString LauncherFooterView::fittedMessage(const QString& text, const QFont& font, double width) {
  return QFontMetricsF(font).elidedText(text, Qt::ElideLeft, width);
}

void LauncherFooterView::paintEvent(QPaintEvent*) {
  const LauncherStyle& style = chrome_.style();
  const QFont font = style.font(kFontSize);
  const QColor shortcut = toQColor(style.palette.shortcut);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  std::vector<double> hintWidths;
  // Cap sizes are kept by hint index, because drawing needs them again to split each frame into
  // label and key.
  std::vector<QSizeF> caps;
  for (const auto& hint : chrome_.hints()) {
    caps.push_back(keycapSize(QString::fromStdString(hint.key)));
    hintWidths.push_back(textWidth(QString::fromStdString(hint.label), font) + kHintGap + caps.back().width());
  }
  const auto& toast = chrome_.toast();
  const QString message = QString::fromStdString(toast ? *toast : chrome_.footerText());
  // The spare point keeps rounding from eliding a text that fits.
  double messageWidth = textWidth(message, font) + 1;
  // The toast's mark takes 12 points and a gap of 6, so a text 100 wide asks for 101 + 18 = 119.
  if (toast) messageWidth += kFontSize + kToastGap;
  // 18 is also the least height of a keycap.
  const double itemHeight = std::max(18.0, QFontMetricsF(font).height());
  const FooterLayout layout = layoutFooter(QSizeF(size()), messageWidth, itemHeight, hintWidths);

  if (toast) {
    QRectF mark(layout.message.left(), layout.message.center().y() - kFontSize / 2, kFontSize, kFontSize);
    symbolGlyph(icons_, "checkmark.circle.fill", kFontSize).paint(painter, mark, LauncherStyle::success());
    QRectF text = layout.message.adjusted(kFontSize + kToastGap, 0, 0, 0);
    drawTextLine(painter, message, font, toQColor(style.palette.title), text, Qt::ElideRight);
  } else {
    // fittedMessage has already cut the text at its head, so drawTextLine must not elide it a
    // second time.
    drawTextLine(painter, fittedMessage(message, font, layout.message.width()), font, shortcut, layout.message,
                 Qt::ElideNone);
  }

  for (std::size_t i = 0; i < layout.hints.size(); ++i) {
    const QRectF& frame = layout.hints[i];
    const QString label = QString::fromStdString(chrome_.hints()[i].label);
    // Undoes the sum made while measuring: a frame of 80 with a cap of 40 leaves 35 for the label.
    // The label is drawn one point wider, borrowed from the gap, against rounding.
    const double labelWidth = frame.width() - kHintGap - caps[i].width();
    drawTextLine(painter, label, font, shortcut, QRectF(frame.left(), frame.top(), labelWidth + 1, frame.height()),
                 Qt::ElideNone);
    QRectF cap(QPointF(frame.right() - caps[i].width(), frame.center().y() - caps[i].height() / 2), caps[i]);
    paintKeycap(painter, cap, QString::fromStdString(chrome_.hints()[i].key), style);
  }
}

void LauncherFooterView::mousePressEvent(QMouseEvent* event) {
  if (!startWindowDrag(this, event)) QWidget::mousePressEvent(event);
}

}  // namespace vesk
