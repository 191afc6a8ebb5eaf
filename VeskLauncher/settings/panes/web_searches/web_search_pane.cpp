/*
 * Shows the stored searches as rows and turns what the user does into whole new lists. Buttons and
 * row callbacks all end in setSearches, which writes to the settings and leaves the rows alone.
 * The rows follow from the published settings through refresh, which updates them in place or
 * rebuilds them, depending on whether the ids still match shownIDs_.
 */
#include "settings/panes/web_searches/web_search_pane.hpp"

#include <QHBoxLayout>

#include "settings/lists/card_rows.hpp"
#include "settings/panes/web_searches/web_search_columns.hpp"
#include "settings/panes/web_searches/web_search_edits.hpp"
#include "settings/panes/web_searches/web_search_row.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

// "On", "Keyword", "Name", "URL", "Fallback" over the rows' cells, 30 points high.
QWidget* makeHeaderRow() {
  auto* header = new QWidget;
  header->setObjectName("webSearchHeader");
  header->setFixedHeight(30);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(web_search_columns::kSideInset, 0, web_search_columns::kSideInset, 0);
  row->setSpacing(spacing::none);
  // A width of 0 marks the column that stretches: it gets no fixed width and a stretch factor of
  // 1, so it takes the space the fixed columns leave, as the address cell does in each row.
  const auto column = [row](const QString& text, int width, Qt::Alignment alignment) {
    auto* label =
        new TokenLabel(text, &SettingsTokens::fg2, kitFont(textSize::callout, QFont::Medium), TokenLabel::Lines::one);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (width > 0) label->setFixedWidth(width);
    row->addWidget(label, width > 0 ? 0 : 1);
  };
  column("On", web_search_columns::kEnable, Qt::AlignLeft);
  column("Keyword", web_search_columns::kKeyword, Qt::AlignLeft);
  column("Name", web_search_columns::kName, Qt::AlignLeft);
  column("URL", 0, Qt::AlignLeft);
  column("Fallback", web_search_columns::kFallback, Qt::AlignHCenter);
  return header;
}

// Order and duplicates are kept, so comparing two results also notices entries that only changed
// places.
std::vector<std::string> idsOf(const std::vector<WebSearch>& searches) {
  std::vector<std::string> ids;
  ids.reserve(searches.size());
  for (const WebSearch& search : searches) ids.push_back(search.id);
  return ids;
}

}  // namespace

WebSearchPane::WebSearchPane(WebSearchPaneServices services, QWidget* parent)
    : QWidget(parent), model_(services.model), symbols_(services.symbols) {
  setObjectName("webSearchPane");
  auto* form = SettingsForm::filling(*this);
  form->setSpacing(spacing::loose);

  explanation_ = new TokenLabel(
      "Type a keyword, a space and your search. Use {query} in the URL where the search text goes. "
      "Fallback searches appear when nothing else matches.",
      &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  explanation_->setContentsMargins(4, 0, 4, 0);
  form->add(explanation_);

  card_ = new SettingsCard;
  // The header is not part of rows_, so rows_[i] stays matched to searches[i].
  card_->addRow(makeHeaderRow());
  form->add(card_);

  auto* buttons = new QWidget;
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 2, 0, 0);
  add_ = new ControlButton("Add Search");
  add_->setObjectName("addSearchButton");
  add_->setSymbol(symbols_, "plus");
  QObject::connect(add_, &QAbstractButton::clicked, this, [this] {
    // A copy of the list as it is at the click, not as it was when the pane was built, so earlier
    // edits are kept.
    std::vector<WebSearch> searches = model_.settings->search.webSearches;
    searches.push_back(newWebSearch());
    setSearches(std::move(searches));
  });
  buttonRow->addWidget(add_, 0, Qt::AlignVCenter);
  buttonRow->addStretch(1);
  restore_ = new ControlButton("Restore Defaults");
  restore_->setObjectName("restoreDefaultsButton");
  QObject::connect(restore_, &QAbstractButton::clicked, this, [this] { setSearches(WebSearch::defaults()); });
  buttonRow->addWidget(restore_, 0, Qt::AlignVCenter);
  form->add(buttons);

  followPublished(*this, model_.settings, [this] { refresh(); });
}

void WebSearchPane::refresh() {
  const std::vector<WebSearch>& searches = model_.settings->search.webSearches;
  // Renaming a search keeps its id and takes the in-place path, so the field being typed in
  // survives. Adding one makes the id lists differ and rebuilds the rows.
  if (idsOf(searches) != shownIDs_) {
    rebuild(searches);
    return;
  }
  // Indexing searches by row is in range because equal id lists mean equal lengths, and rebuild
  // makes one row for each search.
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->display(searches[i]);
}

void WebSearchPane::rebuild(const std::vector<WebSearch>& searches) {
  replaceCardRows(*card_, rows_, searches, nullptr, [this](const WebSearch& search) {
    return new WebSearchRow(
        search, symbols_,
        {[this, id = search.id](const std::function<void(WebSearch&)>& change) { edit(id, change); },
         [this, id = search.id] { setSearches(removingWebSearches(model_.settings->search.webSearches, id)); }});
  });
  // Must be recorded with every rebuild: refresh trusts it to describe rows_, and a stale value
  // would rebuild the rows at each change or show entries in the wrong ones.
  shownIDs_ = idsOf(searches);
}

// When the id is no longer stored, nothing is written and the change is dropped.
void WebSearchPane::edit(const std::string& id, const std::function<void(WebSearch&)>& change) {
  if (auto searches = editingWebSearch(model_.settings->search.webSearches, id, change))
    setSearches(std::move(*searches));
}

// The pane's single point of writing. It replaces the whole list and leaves the other settings as
// they are.
void WebSearchPane::setSearches(std::vector<WebSearch> searches) {
  model_.settings.modify([&](AppSettings& all) { all.search.webSearches = std::move(searches); });
}

PaneFactory webSearchPaneFactory(WebSearchPaneServices services) {
  // The services are captured by value, but they hold references, so the model and symbols must
  // outlive the factory's use as well as the panes it makes.
  return [services] { return new WebSearchPane(services); };
}

}  // namespace vesk
