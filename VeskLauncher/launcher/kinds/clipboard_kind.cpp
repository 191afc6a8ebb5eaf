// Clipboard history entries: Return pastes the entry into the window in front, Ctrl or Alt
// puts it back on the clipboard; the row's label says when it was copied.
#include <memory>

#include <QImageReader>

#include <unicode/calendar.h>

#include "content/relative_time.hpp"
#include "foundation/text.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

// A new calendar in ICU's default locale and time zone on each call, so a changed default is
// picked up. Null when ICU reports a failure; callers then leave out the time instead of failing.
std::unique_ptr<icu::Calendar> currentCalendar() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
  return U_FAILURE(status) ? nullptr : std::move(calendar);
}

// Builds the detail pane of an entry that is still in the history. The hero starts as empty text
// and is replaced below by either the decoded picture or the entry's text, so one of the two is
// set on every path.
DetailContent entryDetail(const SearchItem& item, const ClipboardItem& entry, const ItemDescriber& describer) {
  const std::string kindName(title(entry.kind));
  DetailContent content{item.id, hero::Text{}, kindName, {}, {}};
  content.subtitle = entry.sourceApp ? "Copied from " + *entry.sourceApp : "Copied";
  // Becomes true only after a successful decode. A missing image file and an unreadable one
  // therefore both end in the text branch below.
  bool showsImage = false;
  if (entry.kind == ClipboardKind::image) {
    content.title = entry.text;
    if (auto file = describer.model().clipboardImageFile(entry)) {
      QImageReader reader(QString::fromStdString(file->string()));
      QImage picture = reader.read();
      if (!picture.isNull()) {
        content.hero = hero::Image{LauncherIcon{picture, false}};
        showsImage = true;
      }
    }
  }
  // For an image entry this is the fallback, and it shows the same text that became the title.
  if (!showsImage) {
    const bool monospaced =
        entry.kind == ClipboardKind::link || entry.kind == ClipboardKind::colour || entry.kind == ClipboardKind::code;
    // Only the preview is cut, at kPreviewLength characters; the "Length" row below counts the
    // whole text.
    content.hero = hero::Text{text::prefixCharacters(entry.text, ItemDescriber::kPreviewLength), monospaced};
  }
  content.metadata.push_back({"Type", kindName});
  if (entry.sourceApp) content.metadata.push_back({"Source", *entry.sourceApp});
  // Without a calendar the row is dropped and the rest of the pane still appears.
  if (auto calendar = currentCalendar())
    content.metadata.push_back({"Copied", RelativeTime::agoString(entry.date, describer.now(), *calendar)});
  if (entry.kind != ClipboardKind::image)
    content.metadata.push_back({"Length", std::to_string(text::characterCount(entry.text)) + " characters"});
  if (entry.pinned) content.metadata.push_back({"Pinned", "Yes"});
  return content;
}

// Each lambda captures its own copy of the entry, because it runs later, when the caller's entry
// is gone. Pasting and copying hide the panel first; pinning, saving and deleting keep it open so
// the user can go on in the list.
std::vector<LauncherAction> entryActions(const ClipboardItem& entry, KindContext& context) {
  std::vector<LauncherAction> entries;
  const bool image = entry.kind == ClipboardKind::image;
  entries.push_back(context.action("Paste", "doc.on.clipboard", enterKey(), true,
                                   [entry](KindContext& launcher) { launcher.clipboard().paste(entry, false); }));
  entries.push_back(
      context.action("Copy", "doc.on.doc", keyText(KeyCode::returnKey, M::command), true,
                     [entry](KindContext& launcher) { launcher.clipboard().copyToPasteboard(entry, false); }));
  // An image has no plain text to paste, and for the same reason no snippet is offered further
  // down.
  if (!image)
    entries.push_back(context.action("Paste as Plain Text", "textformat", keyText(KeyCode::returnKey, M::shift), true,
                                     [entry](KindContext& launcher) { launcher.clipboard().paste(entry, true); }));
  // Title and symbol are fixed when the list is built, from the entry's state at that moment.
  entries.push_back(context.action(entry.pinned ? "Unpin" : "Pin to Top", entry.pinned ? "pin.slash" : "pin",
                                   keyText(KeyCode::p, M::command), false,
                                   [entry](KindContext& launcher) { launcher.clipboard().togglePin(entry); }));
  if (!image)
    entries.push_back(context.action("Save as Snippet…", "text.badge.plus", std::nullopt, false,
                                     [entry](KindContext& launcher) { launcher.clipboard().saveAsSnippet(entry); }));
  entries.push_back(context.action("Delete from History", "trash", removeKey(), false,
                                   [entry](KindContext& launcher) { launcher.clipboard().deleteFromHistory(entry); }));
  return entries;
}

class ClipboardHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "doc.on.clipboard"; }

  // "Pinned" takes the place of the age. No label appears when the entry has left the history or
  // no calendar could be made.
  std::optional<std::string> label(const RankedResult& result, const ItemDescriber& describer) const override {
    auto entry = describer.clipboardItem(result.item);
    if (!entry) return std::nullopt;
    if (entry->pinned) return "Pinned";
    auto calendar = currentCalendar();
    if (!calendar) return std::nullopt;
    return RelativeTime::shortString(entry->date, describer.now(), *calendar);
  }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                       const ItemDescriber& describer) const override {
    // A row may outlive its entry; the item alone then supplies the basic pane.
    if (auto entry = describer.clipboardItem(item)) return entryDetail(item, *entry, describer);
    return basicDetail(item);
  }

  // The entry is looked up before the panel hides, so Return on a vanished entry changes nothing.
  // Hiding comes before pasting, as the text is meant for the window in front, not the panel.
  void activate(const Row& row, int modifier, KindContext& context) const override {
    auto entry = context.clipboard().clipboardItem(row.result.item);
    if (!entry) return;
    context.panel().hide();
    if (isAlternative(modifier)) return context.clipboard().copyToPasteboard(*entry, false);
    context.clipboard().paste(*entry, false);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    if (auto entry = context.clipboard().clipboardItem(row.result.item)) return entryActions(*entry, context);
    return {};
  }

  // Ctrl+P pins or unpins the entry, Ctrl+Shift+Delete deletes it, Ctrl+C puts it back on the
  // clipboard as it was copied.
  bool keyEquivalent(KindKey key, const SearchItem& item, KindContext& context) const override {
    // Other keys are refused before the history is searched. This filter also lets the last choice
    // below treat everything but pin as a removal.
    if (key != KindKey::pin && key != KindKey::remove && key != KindKey::copy) return false;
    auto entry = context.clipboard().clipboardItem(item);
    if (!entry) return false;
    // Copying returns early and leaves an open action list alone.
    if (key == KindKey::copy) {
      context.clipboard().copyToPasteboard(*entry, false);
      return true;
    }
    // The list was built for the entry's old state, so it closes before the entry is pinned,
    // unpinned or deleted.
    context.panel().closeActions();
    key == KindKey::pin ? context.clipboard().togglePin(*entry) : context.clipboard().deleteFromHistory(*entry);
    return true;
  }
};

}  // namespace

const KindHandler& clipboardKind() {
  static const ClipboardHandler handler;
  return handler;
}

}  // namespace vesk::launcher
