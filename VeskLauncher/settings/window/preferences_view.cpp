/*
 * Owns the selected section and the filter text, which the sidebar reads and writes through
 * bindings. A new section arrives in setSection(), which stores it, lets showPane() replace the
 * header and the pane, and then refreshes the sidebar. The constructor ends with showPane(), since
 * that needs the detail column's layout to be in place.
 */
#include "settings/window/preferences_view.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "settings/window/settings_sidebar.hpp"
#include "ui/editor_tab_exit.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/pane_header.hpp"
#include "ui/set_aside_notice.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

PreferencesView::PreferencesView(AppModel& model, SymbolIcons& symbols, std::map<PreferencesSection, PaneFactory> panes,
                                 QWidget* parent)
    : QWidget(parent), panes_(std::move(panes)) {
  setObjectName("preferencesView");
  setMinimumSize(kMinimumSize);
  resize(kInitialSize);
  tokens_ = new TokensProvider(*this);
  new FocusRing(*this);
  new EditorTabExit(*this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::none);
  // Writing the filter only stores it; the sidebar calls its own refresh() after each write.
  SidebarBindings bindings{
      {[this] { return section_; }, [this](const PreferencesSection& section) { setSection(section); }},
      {[this] { return filter_; }, [this](const std::string& filter) { filter_ = filter; }},
  };
  sidebar_ = new SettingsSidebar(model, std::move(bindings), symbols);
  // The sidebar floats 8 points from the window's left, top and bottom edges; the detail
  // column reaches all of them.
  auto* sidebarMargin = new QVBoxLayout;
  sidebarMargin->setContentsMargins(8, 8, 0, 8);
  sidebarMargin->addWidget(sidebar_);
  row->addLayout(sidebarMargin);

  detail_ = new QWidget;
  detail_->setObjectName("preferencesDetail");
  auto* column = new QVBoxLayout(detail_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing::none);
  // Above every pane: what was set aside in the data folder since the start.
  addSetAsideNotice(*column, model.setAsideFiles)->setContentsMargins(28, 12, 24, 0);
  row->addWidget(detail_, 1);
  showPane();
}

void PreferencesView::setSection(PreferencesSection section) {
  // Choosing the section already shown keeps its pane, and with it the pane's state.
  if (section == section_) return;
  // Stored before the two calls below, because both read it: showPane() directly, the sidebar
  // through its binding.
  section_ = section;
  showPane();
  sidebar_->refresh();
}

void PreferencesView::showPane() {
  // The old pane goes at once, so that whatever it holds (a shortcut recording, say) ends now.
  delete header_;
  // Sections with their own header create none below, so the pointer must not keep the deleted one
  // for the next switch to delete again.
  header_ = nullptr;
  delete pane_;
  auto* column = static_cast<QVBoxLayout*>(detail_->layout());
  if (!drawsOwnHeader(section_)) {
    const auto sub = subtitle(section_);
    header_ = new PaneHeader(fromView(title(section_)), sub ? std::optional(fromView(*sub)) : std::nullopt);
    // Header and pane are appended, so they stay below the set-aside notice that the constructor
    // put in first.
    column->addWidget(header_);
  }
  auto factory = panes_.find(section_);
  // A missing entry and an empty function both end in a plain widget, so pane_ is set for every
  // section.
  pane_ = factory != panes_.end() && factory->second ? factory->second() : new QWidget;
  pane_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(pane_, 1);
}

void PreferencesView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), tokens_->tokens().win); }

}  // namespace vesk
