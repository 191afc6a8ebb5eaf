// System commands ("Lock Screen", "Restart", ...) and the launcher's modes, which are listed
// as commands ("mode:" ids).
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"
#include "search/system_command.hpp"

namespace vesk::launcher {

namespace {

// Decided by the id's prefix alone; the kind and argument play no part.
bool isMode(const SearchItem& item) { return item.id.starts_with("mode:"); }

// Commands and modes share this handler. The label and the detail pane tell them apart by id,
// whereas activate() looks only at whether the argument names a system command.
class SystemCommandHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "power"; }

  std::optional<std::string> label(const RankedResult& result, const ItemDescriber&) const override {
    return isMode(result.item) ? "Mode" : "Command";
  }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                       const ItemDescriber&) const override {
    DetailContent content = basicDetail(item, "power");
    content.metadata.push_back({"Kind", isMode(item) ? "Launcher mode" : "System command"});
    return content;
  }

  // The modifier is ignored, so Ctrl+Return and Alt+Return do the same as Return. The panel hides
  // first, and stays hidden when no command is run.
  void activate(const Row& row, int, KindContext& context) const override {
    const SearchItem& item = row.result.item;
    context.panel().hide();
    // Two conditions must hold: the item has an argument, and systemCommandFromRawValue()
    // recognises it. Otherwise nothing is run.
    if (item.argument)
      if (auto command = systemCommandFromRawValue(*item.argument)) context.desktop().runSystemCommand(*command);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    return performAndCopyTitle(row.result.item, "Run", context);
  }
};

}  // namespace

const KindHandler& systemCommandKind() {
  static const SystemCommandHandler handler;
  return handler;
}

}  // namespace vesk::launcher
