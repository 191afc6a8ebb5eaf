/*
 * Shows the themes as a gallery of cards and, beside it, an editor for one custom theme. Card
 * actions and the customize button go through apply(), which works on copies, writes back what
 * changed and refreshes; other changes arrive through the followed model values. refresh() derives
 * the display from the model and state_, so it can run repeatedly. It may run inside a card's or
 * the editor's own handler, which is why widgets are dropped through retire().
 */
#include "settings/panes/appearance/appearance_pane.hpp"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "content/theme_library.hpp"
#include "platform/launcher_shower.hpp"
#include "settings/panes/appearance/editor/theme_editor.hpp"
#include "settings/panes/appearance/gallery/gallery_grid_layout.hpp"
#include "settings/panes/appearance/gallery/theme_card.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/pane_header.hpp"
#include "ui/plain_scroll_area.hpp"
#include "ui/separator_line.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A widget that may be inside its own handler (a card's click, the editor's "Done") goes
// once that handler has returned.
void retire(QWidget* widget) {
  widget->hide();
  // Detaching takes the widget out of its old parent and that parent's layout at once, while
  // deletion waits for the event loop.
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace

AppearancePane::AppearancePane(AppearancePaneServices services, QWidget* parent)
    : QWidget(parent), services_(services) {
  setObjectName("appearancePane");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);

  header_ = new PaneHeader("Appearance", QString());
  showLauncher_ = new ControlButton("Show Launcher");
  connect(showLauncher_, &QAbstractButton::clicked, this, [this] { services_.launcher.showLauncher(); });
  customize_ = new ControlButton(qs(customizeTitle(false)), true);
  connect(customize_, &QAbstractButton::clicked, this, [this] { customize(); });
  auto* actions = new QWidget;
  auto* actionRow = new QHBoxLayout(actions);
  actionRow->setContentsMargins(0, 0, 0, 0);
  actionRow->setSpacing(spacing::roomy);
  actionRow->addWidget(showLauncher_);
  actionRow->addWidget(customize_);
  header_->addAction(actions);
  stack->addWidget(header_);

  body_ = new QHBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(spacing::none);
  gallery_ = new QScrollArea;
  gallery_->setObjectName("themeGallery");
  makeSeeThroughScrollArea(*gallery_);
  grid_ = new QWidget;
  // The grid gets its layout before setWidget(), because QScrollArea sizes its widget by the
  // layout already there.
  auto* layout = new GalleryGridLayout(grid_);
  layout->setContentsMargins(28, 4, 24, 28);
  gallery_->setWidget(grid_);
  // QScrollArea fills the widget it is given; the window's background shows through instead.
  grid_->setAutoFillBackground(false);
  body_->addWidget(gallery_, 1);
  separator_ = new SeparatorLine(Qt::Vertical);
  separator_->hide();
  body_->addWidget(separator_);
  stack->addLayout(body_, 1);

  // refresh() uses the header, the customize button, the grid and the separator without null
  // tests, so following starts after all of them exist.
  followPublished(*this, services_.model.customThemes, [this] { refresh(); });
  followPublished(*this, services_.model.settings, [this] { refresh(); });
}

// Gives null for an unknown id and the first match when several cards share one.
ThemeCard* AppearancePane::card(const std::string& id) const {
  auto found = std::ranges::find_if(cards_, [&](ThemeCard* card) { return card->theme().id == id; });
  return found == cards_.end() ? nullptr : *found;
}

void AppearancePane::perform(const std::string& id, CardAction action) {
  // Capturing by reference works because apply() runs the action before it returns.
  apply([&](AppearancePaneState& state, ThemeChoice& choice) {
    switch (action) {
      case CardAction::use: useTheme(choice, id); break;
      case CardAction::duplicateAndEdit: duplicateAndEdit(state, choice, id); break;
      case CardAction::edit: editTheme(state, choice, id); break;
      case CardAction::remove: deleteTheme(state, choice, id); break;
    }
  });
}

void AppearancePane::customize() {
  // The vesk:: prefix picks the free function; the bare name would find this member function.
  apply([](AppearancePaneState& state, ThemeChoice& choice) { vesk::customize(state, choice); });
}

void AppearancePane::apply(const std::function<void(AppearancePaneState&, ThemeChoice&)>& action) {
  AppModel& model = services_.model;
  const ThemeChoice before{model.customThemes.get(), model.settings->themeID};
  // The action edits a second copy, so comparing it with the first shows what to write: if only
  // themeID differs, the theme list is not set again.
  ThemeChoice after = before;
  action(state_, after);
  // The list goes first, so an id that names a newly added theme is published once that theme is
  // in the list. state_ has been changed by now too, so a refresh caused by these writes already
  // sees it.
  if (after.customThemes != before.customThemes) model.customThemes.set(after.customThemes);
  if (after.themeID != before.themeID) {
    model.settings.modify([&](AppSettings& settings) { settings.themeID = after.themeID; });
  }
  // state_ is not a published value, so an action that changes nothing else reaches the screen
  // through this call alone.
  refresh();
}

// Compares the whole palette, so whatever differs from dark() counts as light.
bool AppearancePane::isDark() const { return tokensOf(this) == SettingsTokens::dark(); }

void AppearancePane::refresh() {
  const std::vector<Theme>& custom = services_.model.customThemes.get();
  const std::optional<std::size_t> index = editingIndex(custom, state_);
  header_->subtitle()->setText(qs(gallerySummary(custom.size())));
  customize_->setText(qs(customizeTitle(index.has_value())));
  customize_->updateGeometry();
  refreshCards(ThemeLibrary{custom}.all(), services_.model.settings->themeID, isDark());
  // The editor is tracked by id because positions shift: when the first theme is removed, index 2
  // becomes 1. Without an index the editor is taken away.
  refreshEditor(index ? std::optional<std::string>(custom[*index].id) : std::nullopt);
}

// Matches cards to themes by id. If A, B, C becomes A, C, D, then A and C keep their cards, D gets
// a new one and B's is retired.
void AppearancePane::refreshCards(const std::vector<Theme>& themes, const std::string& themeID, bool isDark) {
  std::vector<ThemeCard*> shown;
  for (const Theme& theme : themes) {
    const bool selected = theme.id == themeID;
    ThemeCard* existing = card(theme.id);
    // A card already placed in this pass is not used twice, so two themes with the same id get two
    // widgets.
    if (existing && std::ranges::find(shown, existing) == shown.end()) {
      existing->setTheme(theme, selected, isDark);
      shown.push_back(existing);
      continue;
    }
    auto* made = new ThemeCard(theme, selected, isDark, services_.symbols);
    made->onAction = [this](const std::string& id, CardAction action) { perform(id, action); };
    shown.push_back(made);
  }
  // This compares pointers and their order. Kept cards have their new contents from setTheme(), so
  // the layout is rebuilt only when a card was added, removed or moved.
  if (shown == cards_) return;
  for (ThemeCard* old : cards_) {
    if (std::ranges::find(shown, old) == shown.end()) retire(old);
  }
  // Deleting a layout item leaves its widget alive. Adding the cards again in order gives the grid
  // the new sequence and makes new cards its children.
  QLayout* layout = grid_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) delete item;
  for (ThemeCard* each : shown) layout->addWidget(each);
  cards_ = std::move(shown);
}

void AppearancePane::refreshEditor(const std::optional<std::string>& id) {
  // With the same id the editor is kept and refreshed, so the fields the user is working in are
  // not replaced. Two empty ids also end here, with no editor to refresh.
  if (id == editorID_) {
    if (editor_) editor_->refresh();
    return;
  }
  // editor_ is cleared in the same step, so it does not point to a retired widget when no new
  // editor follows.
  if (editor_) retire(std::exchange(editor_, nullptr));
  editorID_ = id;
  if (id) {
    // The closing callback runs inside this editor and calls refresh(), which can retire it before
    // the callback returns; the deferred deletion in retire() allows for that.
    editor_ = new ThemeEditor(
        customThemeAccess(services_.model, *id),
        [this] {
          state_.editingID.reset();
          refresh();
        },
        ThemeEditorServices{services_.symbols, services_.colorPicker});
    body_->addWidget(editor_);
    // Made outside the window, its text fields took the light colours: now they take the window's.
    QList<QWidget*> tree = editor_->findChildren<QWidget*>();
    // findChildren() leaves out the editor itself, so it is added in front.
    tree.prepend(editor_);
    // An event sent to a widget is not passed down to its children, so each one is sent its own.
    for (QWidget* widget : tree) {
      QEvent change(tokensChangeEvent());
      QCoreApplication::sendEvent(widget, &change);
    }
  }
  separator_->setVisible(editor_ != nullptr);
}

bool AppearancePane::event(QEvent* event) {
  // Cards are handed isDark() as a plain value, so a change of tokens has to pass it to them
  // again.
  if (event->type() == tokensChangeEvent()) refresh();
  return QWidget::event(event);
}

PaneFactory appearancePaneFactory(AppearancePaneServices services) {
  // The services are captured by value, and each call makes a new pane without a parent, which the
  // caller has to take over.
  return [services] { return new AppearancePane(services); };
}

}  // namespace vesk
