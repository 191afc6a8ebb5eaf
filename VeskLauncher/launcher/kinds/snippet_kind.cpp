// Snippets: Return pastes the expanded text into the window in front, Ctrl or Alt copies
// it; the row's label is the keyword that expands it.
#include "foundation/text.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

// The snippet's typed form: prefix, keyword, suffix; nothing for an empty keyword.
std::optional<std::string> trigger(const SnippetCollection& collection, const Snippet& snippet) {
  // Without this check an empty keyword would still give the bare prefix and suffix. With prefix
  // ":" and no suffix, the keyword "sig" gives ":sig".
  if (snippet.keyword.empty()) return std::nullopt;
  return collection.prefix + snippet.keyword + collection.suffix;
}

// Pastes and copies the item's argument, which carries the snippet's text, and asks the describer
// for the collection and snippet behind the item only for what is displayed. An item whose snippet
// is not found therefore still shows and pastes its text, but has no label and no metadata.
class SnippetHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "text.quote"; }

  std::optional<std::string> label(const RankedResult& result, const ItemDescriber& describer) const override {
    auto found = describer.snippet(result.item);
    // No label in two cases: the snippet is not found, or it has no keyword.
    return found ? trigger(found->first, found->second) : std::nullopt;
  }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                       const ItemDescriber& describer) const override {
    DetailContent content = basicDetail(item);
    const std::string text = item.argument.value_or("");
    // Only the preview is cut to kPreviewLength characters; the Length entry below counts the
    // whole text.
    content.hero = hero::Text{text::prefixCharacters(text, ItemDescriber::kPreviewLength), false};
    if (auto found = describer.snippet(item)) {
      const auto& [collection, snippet] = *found;
      content.subtitle = collection.name;
      // A snippet without a keyword skips this entry alone; Collection and Length still follow.
      if (auto typed = trigger(collection, snippet)) content.metadata.push_back({"Keyword", *typed});
      content.metadata.push_back({"Collection", collection.name});
      content.metadata.push_back({"Length", std::to_string(text::characterCount(text)) + " characters"});
    }
    return content;
  }

  void activate(const Row& row, int modifier, KindContext& context) const override {
    const SearchItem& item = row.result.item;
    // Tested before hiding, so an item without text leaves the panel open.
    if (!item.argument) return;
    // Must come before the paste, which goes to the window in front: the panel has to be out of
    // the way by then.
    context.panel().hide();
    // Returns here, so the copied text is not pasted as well.
    if (isAlternative(modifier)) return context.clipboard().copyPlainText(*item.argument);
    context.clipboard().pasteSnippet(*item.argument, item.title);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    const std::string text = row.result.item.argument.value_or("");
    std::vector<LauncherAction> entries;
    // The text and title are captured by value, as the row may be gone by the time the entry is
    // chosen.
    entries.push_back(context.action("Paste", "doc.on.clipboard", enterKey(), true,
                                     [text, name = row.result.item.title](KindContext& launcher) {
                                       launcher.clipboard().pasteSnippet(text, name);
                                     }));
    entries.push_back(context.action("Copy", "doc.on.doc", keyText(KeyCode::returnKey, M::command), true,
                                     [text](KindContext& launcher) { launcher.clipboard().copyPlainText(text); }));
    entries.push_back(context.action("Edit Snippet…", "pencil", keyText(KeyCode::e, M::command), true,
                                     [](KindContext& launcher) { launcher.panel().openPreferences(); }));
    return entries;
  }

  // Ctrl+E edits the snippet in the settings window.
  bool keyEquivalent(KindKey key, const SearchItem&, KindContext& context) const override {
    // Every other shortcut is declined and left to the launcher's general handling.
    if (key != KindKey::edit) return false;
    context.panel().hide();
    context.panel().openPreferences();
    return true;
  }
};

}  // namespace

// One handler serves all snippet rows. It is built on the first call and can be shared because it
// holds no state.
const KindHandler& snippetKind() {
  static const SnippetHandler handler;
  return handler;
}

}  // namespace vesk::launcher
