// The panel's views: building them, painting them in the theme's style, and the keys, edits,
// presses and moves they report.
#include "launcher/views/launcher_view.hpp"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include "launcher/chrome/detail_view.hpp"
#include "launcher/chrome/footer_view.hpp"
#include "launcher/chrome/mode_chip_view.hpp"
#include "launcher/chrome/symbol_glyph.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/layout_view.hpp"
#include "launcher/views/panel_placement.hpp"
#include "launcher/views/search_field.hpp"
#include "platform/compositing.hpp"
#include "platform/display_session.hpp"
#include "platform/window_activation.hpp"
#include "ui/theme/rounded_container_view.hpp"

namespace vesk {

namespace {

QWidget* line(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setAutoFillBackground(true);
  return view;
}

void paintLine(QWidget* view, const ThemeColor& colour) {
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, toQColor(colour));
  view->setPalette(palette);
}

}  // namespace

LauncherView::LauncherView(const Theme& theme, const LauncherStyle& style, Scheduler& scheduler, IconProvider& icons,
                           ResultCellSource cells, QSettings& positions, LauncherViewEvents events)
    : theme_(theme), style_(style), icons_(icons), positions_(positions), events_(std::move(events)) {
  panel_ = new LauncherPanel();
  content_ = new LayoutView([this] { layout(); });
  searchIcon_ = new QLabel(content_);
  field_ = new SearchField(content_);
  countLabel_ = new QLabel(content_);
  separator_ = line(content_);
  table_ = new ResultsTableView(style_, std::move(cells), content_);
  listDivider_ = line(content_);
  chrome_ = std::make_unique<LauncherChrome>(style_, scheduler);
  chip_ = new ModeChipView(
      "doc", "", style_, [] {}, icons_, content_);
  detail_ = new LauncherDetailView(*chrome_, icons_, content_);
  footerSeparator_ = line(content_);
  footer_ = new LauncherFooterView(*chrome_, icons_, content_);
  chip_->hide();

  chrome_->onActionClick = [this](int index) { events_.actionClicked(index); };
  panel_->onResignKey = [this] {
    // Qt's word that the focus left may be older than the focus this show asked for.
    if (!askedFocus_ || !askedFocus_->stillOnItsWay()) events_.resignedKey();
  };
  panel_->keyEquivalentHandler = [this](QKeyEvent* event) { return events_.key(event->key(), event->modifiers()); };
  // Every key of the field passes here first: Tab never reaches keyPressEvent (QWidget
  // turns it into a focus change in event()), so the filter is where it can be caught.
  field_->installEventFilter(this);
  connect(field_, &QLineEdit::textEdited, this, [this] { events_.typed(); });
  connect(table_, &ResultsTableView::rowPressed, this,
          [this](int row, int modifier) { events_.rowPressed(row, modifier); });
  searchIcon_->setScaledContents(false);
  searchIcon_->setAlignment(Qt::AlignCenter);
  countLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  countLabel_->hide();
  // The panel moved (a drag of the user's, unless the view placed it) or the desktop's
  // appearance changed.
  panel_->installEventFilter(this);
}

LauncherView::~LauncherView() {
  // The views go with the panel; none of them reports to the controller on its way out.
  panel_->onResignKey = nullptr;
  panel_->keyEquivalentHandler = nullptr;
  panel_->removeEventFilter(this);
  field_->removeEventFilter(this);
  disconnect(field_, nullptr, this, nullptr);
  disconnect(table_, nullptr, this, nullptr);
  delete panel_;
}

bool LauncherView::isVisible() const { return panel_->isVisible(); }

void LauncherView::present(const ActivationToken& activation) {
  if (!panel_->isVisible() || !panel_->isActiveWindow()) askedFocus_ = watchAskedFocus(*panel_);
  panel_->show();
  panel_->raise();
  requestActivation(*panel_, activation);
  // Hidden and shown again within Qt's grace for a focus change, the panel's window is still
  // Qt's focus window, so the returning focus changes nothing there and the panel would stay
  // inactive as a widget: neither in front for the next toggle nor hidden by a click elsewhere.
  if (!panel_->isActiveWindow() && panel_->windowHandle() && QGuiApplication::focusWindow() == panel_->windowHandle())
    QApplication::setActiveWindow(panel_);
  field_->setFocus();
  field_->selectAll();
}

void LauncherView::hide() {
  askedFocus_.reset();
  panel_->hide();
}

std::string LauncherView::text() const { return field_->text().toStdString(); }

void LauncherView::setText(const std::string& text) {
  field_->setText(QString::fromStdString(text));
  field_->end(false);
}

void LauncherView::focusField() {
  field_->setFocus();
  field_->end(false);
}

bool LauncherView::fieldHasSelection() const { return field_->hasSelectedText(); }

bool LauncherView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl keys were offered by the panel before the field had them.
    if (key->modifiers().testFlag(Qt::ControlModifier)) return false;
    return events_.key(key->key(), key->modifiers());
  }
  if (watched != panel_) return false;
  if (event->type() == QEvent::Move) {
    savePosition();
    return false;
  }
  // The desktop's light or dark appearance changed: Qt gives every window a new palette.
  if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
    events_.appearanceChanged();
  return false;
}

void LauncherView::setTheme(const Theme& theme, const LauncherStyle& style) {
  theme_ = theme;
  style_ = style;
  chrome_->setStyle(style_);
  table_->setLauncherStyle(style_);

  const bool composited = hasCompositingManager();
  const WindowBackdrop backdrop = !composited                        ? WindowBackdrop::cut
                                  : thisDisplaySession().isWayland() ? WindowBackdrop::cornersOnly
                                                                     : WindowBackdrop::seeThrough;
  panel_->setContainer(makeContainer(style_, content_, backdrop), composited);
  if (panel_->isVisible()) focusField();
  const LauncherIcon glass = symbolGlyph(icons_, "magnifyingglass", 22);
  QPixmap glyph =
      QPixmap::fromImage(glass.isTemplate ? tinted(glass.image, toQColor(style_.palette.placeholder)) : glass.image);
  searchIcon_->setPixmap(glyph);
  countLabel_->setFont(style_.font(12));
  QPalette labelPalette = countLabel_->palette();
  labelPalette.setColor(QPalette::WindowText, toQColor(style_.palette.shortcut));
  countLabel_->setPalette(labelPalette);
  for (QWidget* view : {separator_, listDivider_, footerSeparator_}) paintLine(view, style_.palette.separator);
  scrollToSelection();
  if (panel_->isVisible()) {
    isPositioning_ = true;
    const QRect frame = panel_->geometry();
    panel_->setGeometry(frame.x(), frame.y(), static_cast<int>(launcher::panelWidth(theme_.width)),
                        static_cast<int>(launcher::kPanelHeight));
    isPositioning_ = false;
  }
  layout();
}

void LauncherView::setPlaceholder(const std::string& text) {
  field_->setPlaceholderText(QString::fromStdString(text));
  field_->setFont(style_.font(std::clamp(theme_.searchFontSize, 14.0, 30.0)));
  field_->setColours(toQColor(style_.palette.searchText), toQColor(style_.palette.placeholder));
}

void LauncherView::setChip(const std::string& symbol, const std::string& text) {
  if (symbol.empty()) {
    chip_->hide();
    layout();
    return;
  }
  auto* chip = new ModeChipView(
      symbol, text, style_, [this] { events_.chipClicked(); }, icons_, chip_->parentWidget());
  chip_->deleteLater();
  chip_->hide();
  chip_ = chip;
  chip_->show();
  layout();
}

void LauncherView::setCount(const std::optional<std::string>& text) {
  if (text) countLabel_->setText(QString::fromStdString(*text));
  countLabel_->setVisible(text.has_value());
}

void LauncherView::setLines(std::shared_ptr<const std::vector<launcher::ListRow>> lines, int selected) {
  table_->results().setLines(std::move(lines), selected);
  scrollToSelection();
  layout();
}

void LauncherView::select(int line) {
  table_->results().select(line);
  scrollToSelection();
}

// The first result of a section is shown together with its section's title.
void LauncherView::scrollToSelection() {
  const ResultsModel& model = table_->results();
  const int selected = model.selectedIndex();
  if (!model.line(selected)) return;
  if (const launcher::ListRow* above = model.line(selected - 1); above && above->asHeader())
    table_->scrollTo(model.index(selected - 1), QAbstractItemView::EnsureVisible);
  table_->scrollTo(model.index(selected), QAbstractItemView::EnsureVisible);
}

}  // namespace vesk
