// The controller's construction: the view tree, the theme applied to every view, and the
// observers of the theme choice, the panel's moves and the desktop's appearance.
#include "launcher/controller/launcher_controller.hpp"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>

#include "content/theme_built_ins.hpp"
#include "content/theme_library.hpp"
#include "launcher/chrome/detail_view.hpp"
#include "launcher/chrome/footer_view.hpp"
#include "launcher/chrome/mode_chip_view.hpp"
#include "launcher/chrome/symbol_glyph.hpp"
#include "launcher/controller/panel_placement.hpp"
#include "launcher/theme/dark_appearance.hpp"
#include "launcher/theme/rounded_container_view.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/layout_view.hpp"
#include "launcher/views/results_table_view.hpp"
#include "launcher/views/search_field.hpp"
#include "model/pipeline.hpp"
#include "platform/compositing.hpp"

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

LauncherController::LauncherController(LauncherControllerServices services)
    : services_(std::move(services)),
      itemActions_(ItemActionServices{services_.workspace, services_.processes, services_.alerts, services_.notifications}),
      describer_(services_.model, services_.icons, services_.fileTypes, services_.scheduler),
      fileSearcher_(services_.fileIndex),
      thumbnails_(services_.thumbnailCache),
      self_(std::make_shared<LauncherController*>(this)),
      theme_(BuiltInThemes::liquidGlass()),
      style_(theme_, isDarkAppearance(services_.colorScheme)) {
  panel_ = new LauncherPanel();
  layoutView_ = new LayoutView([weak = std::weak_ptr(self_)] {
    if (auto self = weak.lock()) (*self)->layoutViews();
  });
  content_ = layoutView_;
  searchIcon_ = new QLabel(layoutView_);
  searchField_ = new SearchField(layoutView_);
  countLabel_ = new QLabel(layoutView_);
  separator_ = line(layoutView_);
  ResultCellSource cells{
      [weak = std::weak_ptr(self_)](const RankedResult& result) -> std::optional<std::string> {
        if (auto self = weak.lock()) return (*self)->describer_.label(result);
        return std::nullopt;
      },
      [weak = std::weak_ptr(self_)](const SearchItem& item, double size,
                                    const std::optional<std::filesystem::path>& folder) -> LauncherIcon {
        if (auto self = weak.lock()) return (*self)->services_.icons.icon(item, size, folder);
        return {};
      }};
  table_ = new ResultsTableView(style_, std::move(cells), layoutView_);
  listDivider_ = line(layoutView_);
  chrome_ = std::make_unique<LauncherChrome>(style_, services_.scheduler);
  chipHost_ = new ModeChipView("doc", "", style_, [] {}, services_.icons, layoutView_);
  detailHost_ = new LauncherDetailView(*chrome_, services_.icons, layoutView_);
  footerSeparator_ = line(layoutView_);
  footerHost_ = new LauncherFooterView(*chrome_, services_.icons, layoutView_);
  chipHost_->hide();

  chrome_->onActionClick = [weak = std::weak_ptr(self_)](int index) {
    auto self = weak.lock();
    if (!self) return;
    (*self)->chrome_->setSelectedAction(index);
    (*self)->performSelectedAction();
  };
  buildTable();
  applyTheme(services_.model.activeTheme());
  installObservers();
}

LauncherController::~LauncherController() {
  cancelScriptFilter();
  fileSearcher_.stop();
  self_.reset();
  delete panel_;
}

void LauncherController::buildTable() {
  std::weak_ptr<LauncherController*> weak = self_;
  panel_->onResignKey = [weak] {
    if (auto self = weak.lock()) (*self)->hide();
  };
  panel_->keyEquivalentHandler = [weak](QKeyEvent* event) {
    auto self = weak.lock();
    return self && (*self)->handleKeyEquivalent(*event);
  };
  // Every key of the field passes here first: Tab never reaches keyPressEvent (QWidget
  // turns it into a focus change in event()), so the filter is where it can be caught.
  searchField_->installEventFilter(this);
  connect(searchField_, &QLineEdit::textEdited, this, [this] { refresh(); });
  connect(table_, &ResultsTableView::rowPressed, this, [this](int row, int modifier) { rowClicked(row, modifier); });
  searchIcon_->setScaledContents(false);
  searchIcon_->setAlignment(Qt::AlignCenter);
  countLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  countLabel_->hide();
  // The panel moved (a drag of the user's, unless the controller placed it) or the desktop's
  // appearance changed.
  panel_->installEventFilter(this);
}

void LauncherController::installObservers() {
  std::weak_ptr<LauncherController*> weak = self_;
  auto reapply = [weak] {
    if (auto self = weak.lock()) (*self)->applyTheme((*self)->services_.model.activeTheme());
  };
  // The theme id and the custom themes; other settings changes leave the theme alone.
  cancellables_.push_back(services_.model.settings.subscribe(pipeline::dropFirst<AppSettings>(
      pipeline::map<AppSettings, std::string>([](const AppSettings& settings) { return settings.themeID; },
                                              pipeline::removeDuplicates<std::string>([reapply](const std::string&) {
                                                reapply();
                                              })))));
  cancellables_.push_back(services_.model.customThemes.subscribe(
      pipeline::dropFirst<std::vector<Theme>>([reapply](const std::vector<Theme>&) { reapply(); })));
}

bool LauncherController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchField_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (auto command = launcher::editingCommand(key->key(), key->modifiers())) return doCommand(*command, key->modifiers());
    return false;
  }
  if (watched != panel_) return false;
  if (event->type() == QEvent::Move) {
    savePosition();
    return false;
  }
  // The desktop's light or dark appearance changed: Qt gives every window a new palette.
  if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange) {
    std::weak_ptr<LauncherController*> weak = self_;
    services_.scheduler.after(std::chrono::milliseconds(0), [weak] {
      if (auto self = weak.lock()) (*self)->applyTheme((*self)->services_.model.activeTheme());
    });
  }
  return false;
}

void LauncherController::applyTheme(const Theme& theme) {
  theme_ = theme;
  style_ = LauncherStyle(theme_, isDarkAppearance(services_.colorScheme));
  chrome_->setStyle(style_);
  table_->setLauncherStyle(style_);

  const bool composited = hasCompositingManager();
  panel_->setContainer(makeContainer(style_, content_, composited), composited);
  if (panel_->isVisible()) {
    searchField_->setFocus();
    searchField_->end(false);
  }
  updatePlaceholder();
  const LauncherIcon glass = symbolGlyph(services_.icons, "magnifyingglass", 22);
  QPixmap glyph = QPixmap::fromImage(glass.isTemplate ? tinted(glass.image, toQColor(style_.palette.placeholder))
                                                      : glass.image);
  searchIcon_->setPixmap(glyph);
  countLabel_->setFont(style_.font(12));
  QPalette labelPalette = countLabel_->palette();
  labelPalette.setColor(QPalette::WindowText, toQColor(style_.palette.shortcut));
  countLabel_->setPalette(labelPalette);
  for (QWidget* view : {separator_, listDivider_, footerSeparator_}) paintLine(view, style_.palette.separator);
  updateModeChip();
  syncSelection();
  if (panel_->isVisible()) {
    isPositioning_ = true;
    const QRect frame = panel_->geometry();
    panel_->setGeometry(frame.x(), frame.y(), static_cast<int>(launcher::panelWidth(theme_.width)),
                        static_cast<int>(launcher::kPanelHeight));
    isPositioning_ = false;
  }
  layoutViews();
}

bool LauncherController::isVisible() const { return panel_->isVisible(); }

void LauncherController::beep() { services_.alerts.beep(); }

}  // namespace vesk
