/*
 * Builds its widgets once and from then on copies state into them. refresh() reads the section and
 * filter through the bindings and the badge count and shortcut from the model, then updates every
 * row, the clear button, the "No Results" label and the chip. Input runs the other way: a click,
 * an edit or Return writes a binding and then calls refresh(). The section and filter are not kept
 * here, so whoever else changes them must call refresh() too.
 */
#include "settings/window/settings_sidebar.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "settings/window/app_version.hpp"
#include "settings/window/sidebar_nav_row.hpp"
#include "settings/window/sidebar_sections.hpp"
#include "ui/buttons.hpp"
#include "ui/focus_ring.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_logo_view.hpp"

namespace vesk {

namespace {

// X11 window managers draw the title bar outside the window's content, so the filter field
// needs no room beside window buttons: the column starts with the same 10 points as its sides.
constexpr int kTopClearance = 10;

// A rounded box in the field colour: the filter row and the shortcut chip lie on one.
class FieldBox final : public QWidget {
 public:
  explicit FieldBox(double radius) : radius_(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is looked up at each paint, so no copy of it has to be kept up to date.
    fillRounded(painter, rect(), radius_, tokensOf(this).field);
  }

 private:
  double radius_;
};

// The 1-point rule above the footer.
class Rule final : public QWidget {
 public:
  Rule() { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tokensOf(this).sep); }
};

}  // namespace

SettingsSidebar::SettingsSidebar(AppModel& model, SidebarBindings bindings, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), model_(model), bindings_(std::move(bindings)) {
  setObjectName("settingsSidebar");
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, kTopClearance, 10, 10);
  column->setSpacing(spacing::tight);
  column->addWidget(makeFilterRow(symbols));
  column->addSpacing(8);
  for (PreferencesSection section : kAllPreferencesSections) {
    auto* row = new SidebarNavRow(section, symbols);
    // The section is captured by value, giving each row its own. The refresh() after the write
    // also covers a click on the selected row, where PreferencesView::setSection() returns early
    // without refreshing.
    QObject::connect(row, &QAbstractButton::clicked, this, [this, section] {
      bindings_.section.set(section);
      refresh();
    });
    rows_.emplace(section, row);
    column->addWidget(row);
  }
  noResults_ = new TokenLabel("No Results", &SettingsTokens::fg3, kitFont(textSize::callout), TokenLabel::Lines::one);
  noResults_->setObjectName("noResults");
  noResults_->setContentsMargins(9, 6, 9, 0);
  column->addWidget(noResults_);
  // Takes up the spare height, so the footer stays at the bottom when the filter hides rows.
  column->addStretch(1);
  column->addWidget(makeFooter());

  // Connected last, because refresh() touches the filter field, the rows, the label and the chip,
  // which must all exist by then.
  followPublished(*this, model_.settings, [this] { refresh(); });
  followPublished(*this, model_.workflows, [this] { refresh(); });
  followPublished(*this, model_.snippetCollections, [this] { refresh(); });
}

QWidget* SettingsSidebar::makeFilterRow(SymbolIcons& symbols) {
  auto* box = new FieldBox(8);
  box->setObjectName("filterBox");
  box->setFixedHeight(28);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(spacing::regular);
  row->addWidget(new SymbolView(symbols, "magnifyingglass", 12, &SettingsTokens::fg3, QSize(14, 14)));
  filterField_ = new QLineEdit;
  filterField_->setObjectName("sidebarFilter");
  filterField_->setPlaceholderText("Search settings");
  filterField_->setFrame(false);
  filterField_->setFont(kitFont(textSize::body));
  filterField_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // The same radius as the box's own corners, 8.
  setFocusRingBox(*box, 8);
  row->addWidget(filterField_, 1);
  clear_ = new SymbolButton(symbols, "xmark.circle.fill", 12, &SettingsTokens::fg3, QSize(16, 16));
  clear_->setObjectName("clearFilterButton");
  clear_->setAccessibleName("Clear search");
  row->addWidget(clear_);
  applyFieldColours();

  // textEdited comes only from the user's edits, not from setText(), so the text that refresh()
  // writes into the field does not come back here as a new filter.
  QObject::connect(filterField_, &QLineEdit::textEdited, this,
                   [this](const QString& text) { setFilter(text.toStdString()); });
  QObject::connect(filterField_, &QLineEdit::returnPressed, this, [this] {
    // Return takes the topmost visible row: "s" picks Search, since "General" has no s. An empty
    // or blank filter lets all rows through, so Return then picks General; with no match the
    // section stays. The filter text is kept in each case.
    if (auto first = firstMatch(bindings_.filter.get())) bindings_.section.set(*first);
    refresh();
  });
  QObject::connect(clear_, &QAbstractButton::clicked, this, [this] { setFilter(""); });
  return box;
}

QWidget* SettingsSidebar::makeFooter() {
  auto* footer = new QWidget;
  auto* stack = new QVBoxLayout(footer);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);
  stack->addWidget(new Rule);
  auto* row = new QHBoxLayout;
  // Tight enough that the name and a shortcut as long as "Ctrl+Space" both read whole.
  row->setContentsMargins(2, 10, 0, 2);
  row->setSpacing(spacing::regular);
  row->addWidget(new VeskLogoView(22));
  auto* name =
      new TokenLabel("Vesk Launcher", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one);
  name->setObjectName("footerName");
  name->setToolTip(QString::fromStdString("Version " + appVersion()));
  // The name's full width is its minimum, so a long shortcut takes room from the stretch, not from
  // the name.
  name->setMinimumWidth(name->sizeHint().width());
  row->addWidget(name);
  row->addStretch(1);

  auto* chipBox = new FieldBox(6);
  chipBox->setFixedHeight(20);
  auto* chipRow = new QHBoxLayout(chipBox);
  chipRow->setContentsMargins(6, 0, 6, 0);
  // Starts empty; refresh() fills in the shortcut.
  chip_ = new TokenLabel({}, &SettingsTokens::fg3, kitFont(textSize::caption), TokenLabel::Lines::one);
  chip_->setObjectName("shortcutChip");
  chip_->setAlignment(Qt::AlignCenter);
  chipRow->addWidget(chip_);
  row->addWidget(chipBox);
  stack->addLayout(row);
  return footer;
}

// The write comes first because refresh() reads the filter back through the binding. Without the
// refresh the rows would still show the previous filter.
void SettingsSidebar::setFilter(const std::string& text) {
  bindings_.filter.set(text);
  refresh();
}

void SettingsSidebar::refresh() {
  const std::string filter = bindings_.filter.get();
  const QString shownFilter = QString::fromStdString(filter);
  // While the user types, the field already holds the new text and is left alone; setText() would
  // move the cursor to the end in the middle of an edit. It is written only when the filter
  // changed elsewhere, as with the clear button, and then with the field's signals blocked.
  if (filterField_->text() != shownFilter) {
    QSignalBlocker quiet(filterField_);
    filterField_->setText(shownFilter);
  }
  // Tests the untrimmed text: a filter of one space hides no row, yet the button appears, since
  // there is something to clear.
  clear_->setVisible(!filter.empty());

  const auto visible = visibleSections(filter);
  const PreferencesSection selected = bindings_.section.get();
  const int pending = model_.pendingReviewCount();
  // Rows are hidden, not removed, so row() finds every section whatever the filter is. Selection
  // is independent of the filter: the selected section's row may be hidden while its pane stays
  // open.
  for (auto& [section, row] : rows_) {
    row->setVisible(std::find(visible.begin(), visible.end(), section) != visible.end());
    row->setSelected(section == selected);
    row->setBadge(sidebarBadge(section, pending));
  }
  noResults_->setVisible(visible.empty());

  const QString shortcut = QString::fromStdString(model_.settings->hotkey.displayString());
  chip_->setText(shortcut);
  // Measured anew for each text, so the chip grows and shrinks with the shortcut. The accessible
  // name goes on the box around the label, which became its parent when makeFooter() added it to
  // the box's layout.
  chip_->setMinimumWidth(chip_->fontMetrics().horizontalAdvance(shortcut));
  chip_->parentWidget()->setAccessibleName("Launcher shortcut " + shortcut);
}

// Works on a copy of the field's palette and changes three roles. The transparent base lets the
// FieldBox behind show through. makeFilterRow() must have created the field before this runs.
void SettingsSidebar::applyFieldColours() {
  const SettingsTokens& t = tokensOf(this);
  QPalette palette = filterField_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, t.fg);
  palette.setColor(QPalette::PlaceholderText, t.fg3);
  filterField_->setPalette(palette);
}

bool SettingsSidebar::event(QEvent* event) {
  // The palette holds copies of the colours, unlike the painted parts, so it must be set again
  // when the tokens change. It is also set on Polish, because PreferencesView gives the sidebar a
  // parent only after the constructor has applied the colours once.
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyFieldColours();
  return QWidget::event(event);
}

void SettingsSidebar::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The sidebar material: its colour over the window background.
  fillRounded(painter, rect(), 14, t.win);
  fillRounded(painter, rect(), 14, t.sidebar);
  // The border comes last so that neither fill covers it.
  strokeInside(painter, rect(), 14, t.cardb);
}

}  // namespace vesk
