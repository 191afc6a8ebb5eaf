/*
 * Lays out the controls for one search and links them to the stored entry by way of callbacks. A
 * control never changes shown_ itself: its write goes out through actions_.edit, and shown_ takes
 * the new value when the owner calls display with the stored entry. The switch and the fallback
 * mark read shown_ through their bindings, while the text fields are filled by display. The remove
 * button, the context menu and the accessible action all meet in deleteEntry.
 */
#include "settings/panes/web_searches/web_search_row.hpp"

#include <QAccessibleWidget>
#include <QAction>
#include <QHBoxLayout>

#include "settings/panes/web_searches/fallback_toggle.hpp"
#include "settings/panes/web_searches/keyword_pill.hpp"
#include "settings/panes/web_searches/web_search_columns.hpp"
#include "ui/accessible_factory.hpp"
#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk {

namespace {

constexpr int kRemoveInset = 6;

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Lets assistive technologies delete a row whose remove button shows only under the pointer.
class WebSearchRowAccessible final : public QAccessibleWidget {
 public:
  explicit WebSearchRowAccessible(WebSearchRow* row) : QAccessibleWidget(row, QAccessible::Grouping) {}
  QString text(QAccessible::Text kind) const override {
    // Read from the row at each request, so a renamed search is announced by its present name.
    if (kind == QAccessible::Name) return qText(row()->shown().name);
    return QAccessibleWidget::text(kind);
  }
  // The inherited actions are kept, and doAction passes on to the base class whatever is not
  // "Delete".
  QStringList actionNames() const override { return QAccessibleWidget::actionNames() << "Delete"; }
  void doAction(const QString& name) override {
    if (name == "Delete") {
      row()->deleteEntry();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  // The cast holds because the constructor accepts nothing but a WebSearchRow.
  WebSearchRow* row() const { return static_cast<WebSearchRow*>(widget()); }
};

}  // namespace

WebSearchRow::WebSearchRow(const WebSearch& entry, SymbolIcons& symbols, WebSearchRowActions actions, QWidget* parent)
    : QWidget(parent), shown_(entry), actions_(std::move(actions)) {
  useAccessibleInterface<WebSearchRow, WebSearchRowAccessible>();
  setObjectName("webSearchRow");
  setMinimumHeight(42);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(web_search_columns::kSideInset, 0, web_search_columns::kSideInset, 0);
  row->setSpacing(spacing::none);

  // Makes a writer for one member of WebSearch, given as a pointer to member, so the same code
  // serves the bool flags and the strings. The inner lambda refers to value by reference, so edit
  // has to apply the change before it returns and must not keep it for later.
  const auto write = [this](auto field) {
    return [this, field](const auto& value) { actions_.edit([&](WebSearch& search) { search.*field = value; }); };
  };
  enable_ = new VeskSwitch;
  enable_->bind({[this] { return shown_.isEnabled; }, write(&WebSearch::isEnabled)});
  addCell(enable_, web_search_columns::kEnable, Qt::AlignLeft | Qt::AlignVCenter);

  keyword_ = new KeywordPill;
  addCell(keyword_, web_search_columns::kKeyword, Qt::AlignLeft | Qt::AlignVCenter);

  name_ = new PlainTextField("Name", kitFont(textSize::body), &SettingsTokens::fg, "Name");
  addCell(name_, web_search_columns::kName, Qt::AlignVCenter, 10);

  url_ = new PlainTextField(QString::fromUtf8("https://\u2026{query}"), kitMonospacedFont(textSize::footnote),
                            &SettingsTokens::fg2, "URL");
  // Built by hand because addCell fixes the width, and this column has to stretch. Its 10 points
  // at the right match the name cell.
  auto* urlCell = new QWidget;
  auto* urlLayout = new QHBoxLayout(urlCell);
  urlLayout->setContentsMargins(0, 0, 10, 0);
  urlLayout->addWidget(url_, 1, Qt::AlignVCenter);
  row->addWidget(urlCell, 1);

  fallback_ = new FallbackToggle(symbols, {[this] { return shown_.isFallback; }, write(&WebSearch::isFallback)});
  addCell(fallback_, web_search_columns::kFallback, Qt::AlignCenter);

  // Every keystroke is one write; typing never rebuilds the field it goes into.
  for (auto [field, member] : {std::pair{keywordField(), &WebSearch::keyword}, std::pair{name_, &WebSearch::name},
                               std::pair{url_, &WebSearch::url}}) {
    // textEdited fires for the user's typing only. With textChanged, text set by code could be
    // written back to the settings as if it had been typed.
    QObject::connect(field, &QLineEdit::textEdited, this,
                     [write = write(member)](const QString& text) { write(text.toStdString()); });
  }

  // The button is a child of the row but not in its layout, so showing or hiding it moves no cell;
  // resizeEvent places it instead.
  remove_ = new RemoveButton(symbols, {}, this);
  remove_->hide();
  QObject::connect(remove_, &QAbstractButton::clicked, this, [this] { deleteEntry(); });
  delete_ = new QAction("Delete", this);
  QObject::connect(delete_, &QAction::triggered, this, [this] { deleteEntry(); });
  addAction(delete_);
  // With this policy Qt builds the context menu from the widget's actions, here the "Delete" added
  // above.
  setContextMenuPolicy(Qt::ActionsContextMenu);

  // Comes last because display uses every control, the remove button included.
  display(entry);
}

PlainTextField* WebSearchRow::keywordField() const { return keyword_->field(); }

void WebSearchRow::addCell(QWidget* content, int width, Qt::Alignment alignment, int rightPad) {
  auto* cell = new QWidget;
  cell->setFixedWidth(width);
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, rightPad, 0);
  // With right padding the content gets the stretch and fills the cell up to the pad, as the name
  // field does; without it the content is placed by its alignment.
  layout->addWidget(content, rightPad > 0 ? 1 : 0, alignment);
  static_cast<QHBoxLayout*>(this->layout())->addWidget(cell);
}

void WebSearchRow::display(const WebSearch& entry) {
  // Has to come before the refresh calls: both bindings read shown_, and would otherwise show the
  // previous entry's flags.
  shown_ = entry;
  enable_->refresh();
  keywordField()->showText(qText(entry.keyword));
  name_->showText(qText(entry.name));
  url_->showText(qText(entry.url));
  const QString name = qText(entry.name);
  fallback_->refresh(name);
  enable_->setAccessibleName("Enable " + name);
  remove_->setAccessibleName("Delete " + name);
  remove_->setToolTip("Delete " + name);
}

// In the pane this stores a list without the row's id, which leads to the rows being rebuilt, so
// do not use the row after the call.
void WebSearchRow::deleteEntry() { actions_.remove(); }

void WebSearchRow::enterEvent(QEnterEvent* event) {
  remove_->show();
  // The button overlaps the fallback cell's end of the row, so it is lifted above its sibling
  // widgets.
  remove_->raise();
  QWidget::enterEvent(event);
}

void WebSearchRow::leaveEvent(QEvent* event) {
  remove_->hide();
  QWidget::leaveEvent(event);
}

void WebSearchRow::resizeEvent(QResizeEvent* event) {
  // In a row 600 wide and 42 high, a button of 20 by 20 lands at 574, 11.
  remove_->move(width() - kRemoveInset - remove_->width(), (height() - remove_->height()) / 2);
  QWidget::resizeEvent(event);
}

}  // namespace vesk
