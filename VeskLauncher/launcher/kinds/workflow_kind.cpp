// Workflow rows (keywords, script filter items): performing one starts its workflow.
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

// Hands the whole row and the modifier to runWorkflow() without interpreting either, so what Ctrl
// or Alt means for a workflow is not decided here.
class WorkflowHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "point.3.connected.trianglepath.dotted"; }

  std::optional<std::string> label(const RankedResult&, const ItemDescriber&) const override { return "Workflow"; }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                       const ItemDescriber& describer) const override {
    // Passes the kind's own symbol as the fallback; basicDetail() would otherwise use "circle".
    DetailContent content = basicDetail(item, defaultSymbol());
    // Only an item with a non-empty path gets an icon tile. Others keep the symbol set above:
    // their own, else the default.
    if (item.path && !item.path->empty()) content.hero = tileHero(item, iconDirectory, describer);
    return content;
  }

  void activate(const Row& row, int modifier, KindContext& context) const override {
    // The panel hides before the workflow starts, so it is already closing when the workflow shows
    // something of its own.
    context.panel().hide();
    context.runWorkflow(row, modifier);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    return performAndCopyTitle(row.result.item, "Run", context);
  }
};

}  // namespace

const KindHandler& workflowKind() {
  static const WorkflowHandler handler;
  return handler;
}

}  // namespace vesk::launcher
