/*
 * Supplies the default behaviour of a result kind and the mapping from kind to handler. A kind
 * overrides only what differs: the default activate() hides the panel and calls the virtual
 * open(), so overriding open() is enough to make Return work. The other defaults give no label, no
 * actions and no shortcuts.
 */
#include "launcher/kinds/kind_handler.hpp"

#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

std::optional<std::string> KindHandler::label(const RankedResult&, const ItemDescriber&) const { return std::nullopt; }

DetailContent KindHandler::detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                                  const ItemDescriber&) const {
  return basicDetail(item);
}

void KindHandler::open(const SearchItem&, ItemActions&) const {}

// Ignores the modifier; a kind with an alternative action must override this.
void KindHandler::activate(const Row& row, int, KindContext& context) const {
  context.panel().hide();
  open(row.result.item, context.desktop());
}

std::vector<LauncherAction> KindHandler::actions(const Row&, KindContext&) const { return {}; }

std::optional<std::string> KindHandler::completion(const SearchItem& item, KindContext& context) const {
  if (item.autocomplete) return item.autocomplete;
  // The title is offered only outside a mode; inside one, an item without its own completion gives
  // nothing.
  if (!context.panel().mode()) return item.title;
  return std::nullopt;
}

bool KindHandler::keyEquivalent(KindKey, const SearchItem&, KindContext&) const { return false; }

// The one place that maps a kind to its handler; the compiler names a kind left out.
const KindHandler& kindHandler(ItemKind kind) {
  switch (kind) {
    case ItemKind::application: return applicationKind();
    case ItemKind::systemSetting: return systemSettingKind();
    case ItemKind::folder: return folderKind();
    case ItemKind::file: return fileKind();
    case ItemKind::calculator: return calculatorKind();
    case ItemKind::webSearch: return webSearchKind();
    case ItemKind::systemCommand: return systemCommandKind();
    case ItemKind::workflow: return workflowKind();
    case ItemKind::snippet: return snippetKind();
    case ItemKind::clipboard: return clipboardKind();
    case ItemKind::action: return actionKind();
  }
  // Reached only by a value outside the enumerators; the inert handler performs nothing.
  return actionKind();
}

}  // namespace vesk::launcher
