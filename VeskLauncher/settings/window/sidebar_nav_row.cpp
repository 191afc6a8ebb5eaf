/*
 * Paints the symbol and title itself and uses its layout only to place the badge. The sidebar
 * pushes selection and badge in through setSelected() and setBadge(); a click merely emits
 * clicked(), and the selection comes back from the sidebar's refresh(). A press from an assistive
 * technology ends in the same click(), so both ways share one path.
 */
#include "settings/window/sidebar_nav_row.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>

#include "platform/symbol_icons.hpp"
#include "ui/accessible_factory.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/tag_label.hpp"

namespace vesk {

namespace {

// A page tab, selected with its section, whose press is a click: assistive technologies switch
// the pane as the pointer does, and cannot mark a row selected without its pane.
class SidebarRowAccessible final : public QAccessibleWidget {
 public:
  explicit SidebarRowAccessible(SidebarNavRow* row) : QAccessibleWidget(row, QAccessible::PageTab) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return row()->accessibleName();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State shown = QAccessibleWidget::state();
    shown.selectable = true;
    shown.selected = row()->isSelected();
    return shown;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // Put first in the list, and left out while the row is disabled, as doAction() would then do
    // nothing.
    if (row()->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    // Toggle is accepted as another word for press. On a disabled row both end here without a
    // click and are not handed on to the base class.
    if (name == pressAction() || name == toggleAction()) {
      if (row()->isEnabled()) row()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  // The cast holds because the constructor takes nothing but a SidebarNavRow.
  SidebarNavRow* row() const { return static_cast<SidebarNavRow*>(widget()); }
};

}  // namespace

SidebarNavRow::SidebarNavRow(PreferencesSection item, SymbolIcons& symbols, QWidget* parent)
    : QAbstractButton(parent), item_(item), symbols_(symbols) {
  useAccessibleInterface<SidebarNavRow, SidebarRowAccessible>();
  // Reads up to the terminating zero, which is there because the raw values are views of whole
  // string literals. General's row becomes "sidebarRow-general".
  setObjectName(QStringLiteral("sidebarRow-") + QString::fromUtf8(rawValue(item).data()));
  setFixedHeight(32);
  setFocusRingRadius(*this, 8);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const std::string_view name = title(item);
  setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  setAccessibleName(text());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(9, 0, 9, 0);
  // Pushes a badge added later to the right end.
  row->addStretch(1);
}

void SidebarNavRow::setSelected(bool selected) {
  // The sidebar calls this for every row at each refresh, so the event is sent only on a real
  // change. selected_ is set first, so that a listener asking for the state gets the new one. The
  // bit in `changed` names which state changed, not its value, and is therefore true for a
  // deselection as well.
  if (selected != selected_) {
    selected_ = selected;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
  setFont(kitFont(textSize::body, selected ? QFont::DemiBold : QFont::Normal));
  update();
}

NavBadge* SidebarNavRow::badge() const { return badge_; }

void SidebarNavRow::setBadge(const std::optional<std::string>& badge) {
  // The agents row going from 0 to 2, 3 and back to 0 pending items passes through all the
  // branches: create, change the text, delete. Deleting the badge also takes it out of the layout,
  // and the null pointer tells paintEvent() that the title may use the full width.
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
  const bool selected = selected_;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (selected) fillRounded(painter, rect(), 8, t.accs);
  const QColor ink = selected ? t.acc : t.fg;
  // The symbol, 15 points, in a 20 by 18 frame.
  const QRectF frame(9, (height() - 18) / 2.0, 20, 18);
  // In a row 32 high the frame runs from x 9 to 29 and y 7 to 25; its centre is (19, 16), so the
  // glyph starts at (11.5, 8.5).
  const QRectF glyph(frame.center() - QPointF(7.5, 7.5), QSizeF(15, 15));
  symbols_.symbol(std::string(symbol(item_)), 15).paint(painter, glyph, selected ? t.acc : t.fg2);
  // The title starts at 29 + 9 = 38. In a row 208 wide without a badge it ends at 199, leaving 161
  // points; with one it stops 4 points before the badge.
  const int left = static_cast<int>(frame.right()) + 9;
  const int right = badge_ ? badge_->geometry().left() - 4 : width() - 9;
  painter.setFont(kitFont(textSize::body, selected ? QFont::DemiBold : QFont::Normal));
  painter.setPen(ink);
  // A wide badge in a narrow row could put right before left; the width is then 0, not negative.
  const QRect titleArea(left, 0, std::max(0, right - left), height());
  painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, titleArea.width()));
}

}  // namespace vesk
