/*
 * Keeps the rows of a settings card in step with a bound list of bundle ids. Clicks go through
 * add() and remove(), which read the binding afresh, edit a copy and write it back; neither
 * touches the rows, which change only in refresh(). That compares the binding with shown_, the
 * list last drawn, and rebuilds the rows when they differ.
 */
#include "settings/lists/app_list_rows.hpp"

#include "content/clipboard_settings.hpp"
#include "platform/app_catalog.hpp"
#include "platform/file_picker.hpp"
#include "settings/lists/app_list_row.hpp"
#include "settings/lists/card_rows.hpp"
#include "settings/lists/list_edits.hpp"
#include "ui/list_rows.hpp"
#include "ui/settings_form.hpp"

namespace vesk {

namespace {

// The installed entry; for a password manager of the default lists that is not installed, its
// known name and icon, so a fresh list reads as names rather than ids.
std::optional<CatalogApplication> shownApplication(const AppCatalog& catalog, const std::string& id) {
  if (auto installed = catalog.application(id)) return installed;
  for (const DefaultExcludedApplication& known : defaultExcludedApplications()) {
    if (known.bundleID == id) return CatalogApplication{std::string(known.name), std::string(known.icon), {}};
  }
  return std::nullopt;
}

}  // namespace

AppListRows::AppListRows(SettingsCard& card, Binding<std::vector<std::string>> bundleIDs, AppListServices services,
                         AppListStyle style)
    : QObject(&card), card_(card), bundleIDs_(std::move(bundleIDs)), services_(services), style_(style) {
  addRow_ = new AddRow(QString::fromUtf8("Add App\u2026"), [this] { add(); });
  card_.addRow(addRow_);
  refresh();
}

void AppListRows::refresh() {
  std::vector<std::string> list = bundleIDs_.get();
  // An empty optional equals no list, so the first call draws even an empty one.
  if (shown_ == list) return;
  shown_ = list;
  // Counted up while replaceCardRows calls the factory in list order, and copied into each row's
  // click handler: for {a, b, a} the rows carry 0, 1 and 2, so the third can remove just its own
  // entry.
  std::size_t position = 0;
  replaceCardRows(card_, rows_, list, addRow_, [this, &position](const std::string& id) {
    auto* row = new AppListRow(
        id, shownApplication(services_.catalog, id), services_.icons, services_.symbols,
        [this, id, at = position++] { remove(at, id); }, style_.placeholder);
    if (style_.bundleIDLine) row->setDetail(QString::fromStdString(id));
    return row;
  });
}

void AppListRows::remove(std::size_t position, const std::string& id) {
  std::vector<std::string> list = bundleIDs_.get();
  if (!style_.removeAtPosition) {
    bundleIDs_.set(removingEvery(std::move(list), id));
  } else if (removeIfStillAt(list, position, id)) {
    bundleIDs_.set(list);
  }
}

void AppListRows::add() {
  PickRequest request;
  request.kind = PickRequest::Kind::files;
  request.title = "Add App";
  request.startFolder = "/usr/share/applications";
  request.nameFilters = {"*.desktop"};
  const auto chosen = services_.picker.choose(request);
  std::vector<std::string> ids;
  for (const auto& file : chosen) {
    // An entry that is no application, or lies outside the application folders, has no id.
    if (auto id = services_.catalog.bundleIDOfFile(file)) ids.push_back(*id);
  }
  // Read after the picker has returned, so that a change made while it was open is not
  // overwritten.
  const std::vector<std::string> current = bundleIDs_.get();
  std::vector<std::string> updated = appendingAbsent(current, ids);
  if (updated != current) bundleIDs_.set(updated);
}

}  // namespace vesk
