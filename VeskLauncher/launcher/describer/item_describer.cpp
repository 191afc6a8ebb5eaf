#include "launcher/describer/item_describer.hpp"

#include "launcher/kinds/kind_handler.hpp"

namespace vesk {

ItemDescriber::ItemDescriber(AppModel& model, IconProvider& icons, const FileTypes& fileTypes, const Scheduler& clock)
    : model_(model), icons_(icons), fileTypes_(fileTypes), clock_(clock) {}

std::optional<std::string> ItemDescriber::label(const RankedResult& result) const {
  return launcher::kindHandler(result.item.kind).label(result, *this);
}

std::optional<std::pair<SnippetCollection, Snippet>> ItemDescriber::snippet(const SearchItem& item) const {
  if (item.kind != ItemKind::snippet) return std::nullopt;
  // "snip:<collection>:<snippet>": at most two splits, empty parts dropped.
  std::vector<std::string> parts;
  std::string_view rest = item.id;
  while (parts.size() < 2) {
    auto colon = rest.find(':');
    if (colon == std::string_view::npos) break;
    if (colon > 0) parts.emplace_back(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
  }
  if (!rest.empty()) parts.emplace_back(rest);
  if (parts.size() != 3) return std::nullopt;
  for (const auto& collection : model_.snippetCollections.get()) {
    if (collection.id != parts[1]) continue;
    for (const auto& snippet : collection.snippets) {
      if (snippet.id == parts[2]) return std::pair{collection, snippet};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ClipboardItem> ItemDescriber::clipboardItem(const SearchItem& item) const {
  if (item.kind != ItemKind::clipboard || !item.argument) return std::nullopt;
  return model_.clipboardHistory->item(*item.argument);
}

DetailContent ItemDescriber::detail(const SearchItem& item,
                                    const std::optional<std::filesystem::path>& iconDirectory) const {
  return launcher::kindHandler(item.kind).detail(item, iconDirectory, *this);
}

}  // namespace vesk
