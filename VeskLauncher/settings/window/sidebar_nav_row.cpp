#include "settings/window/sidebar_nav_row.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "platform/symbol_icons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/tag_label.hpp"

namespace vesk {

SidebarNavRow::SidebarNavRow(PreferencesSection item, SymbolIcons& symbols, QWidget* parent)
    : QAbstractButton(parent), item_(item), symbols_(symbols) {
  setObjectName(QStringLiteral("sidebarRow-") + QString::fromUtf8(rawValue(item).data()));
  setCheckable(true);
  setFixedHeight(32);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const std::string_view name = title(item);
  setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  setAccessibleName(text());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(9, 0, 9, 0);
  row->addStretch(1);
}

void SidebarNavRow::setSelected(bool selected) {
  setChecked(selected);
  setFont(kitFont(textSize::body, selected ? QFont::DemiBold : QFont::Normal));
  update();
}

NavBadge* SidebarNavRow::badge() const { return badge_; }

void SidebarNavRow::setBadge(const std::optional<std::string>& badge) {
  if (!badge) {
    delete badge_;
    badge_ = nullptr;
  } else if (!badge_) {
    badge_ = new NavBadge(QString::fromStdString(*badge));
    layout()->addWidget(badge_);
    layout()->setAlignment(badge_, Qt::AlignVCenter);
  } else {
    badge_->setText(QString::fromStdString(*badge));
  }
  update();
}

void SidebarNavRow::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  const bool selected = isChecked();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (selected) fillRounded(painter, rect(), 8, t.accs);
  const QColor ink = selected ? t.acc : t.fg;
  // The symbol, 15 points, in a 20 by 18 frame.
  const QRectF frame(9, (height() - 18) / 2.0, 20, 18);
  const QRectF glyph(frame.center() - QPointF(7.5, 7.5), QSizeF(15, 15));
  symbols_.symbol(std::string(symbol(item_)), 15).paint(painter, glyph, selected ? t.acc : t.fg2);
  const int left = static_cast<int>(frame.right()) + 9;
  const int right = badge_ ? badge_->geometry().left() - 4 : width() - 9;
  painter.setFont(kitFont(textSize::body, selected ? QFont::DemiBold : QFont::Normal));
  painter.setPen(ink);
  const QRect titleArea(left, 0, std::max(0, right - left), height());
  painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, titleArea.width()));
}

}  // namespace vesk
