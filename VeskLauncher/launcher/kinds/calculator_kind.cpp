// Calculations: Return copies the result, Ctrl or Alt types it into the window in front.
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

// Does not override open(), so opening a calculation through ItemActions does nothing; the result
// leaves only by activate() or the action list.
class CalculatorHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "equal.square"; }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                       const ItemDescriber&) const override {
    DetailContent content = basicDetail(item);
    // The item carries the expression in its subtitle and the result in its title, so for 2+3 the
    // subtitle holds "2+3" and the title "5".
    content.hero = hero::Calculation{item.subtitle, item.title};
    content.subtitle = "Calculator";
    content.metadata.push_back({"Expression", item.subtitle});
    return content;
  }

  void activate(const Row& row, int modifier, KindContext& context) const override {
    const SearchItem& item = row.result.item;
    // Checked before hiding, so a row without a value to hand over leaves the panel open.
    if (!item.argument) return;
    context.panel().hide();
    if (isAlternative(modifier)) return context.clipboard().insertText(*item.argument);
    context.clipboard().copyPlainText(*item.argument);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    // Falls back to the title where activate() would do nothing. The lambdas below hold their own
    // copy, since they run after this call has returned.
    const std::string text = row.result.item.argument.value_or(row.result.item.title);
    std::vector<LauncherAction> entries;
    entries.push_back(context.action("Copy Result", "doc.on.doc", enterKey(), true,
                                     [text](KindContext& launcher) { launcher.clipboard().copyPlainText(text); }));
    entries.push_back(context.action("Paste Result", "doc.on.clipboard", keyText(KeyCode::returnKey, M::command), true,
                                     [text](KindContext& launcher) { launcher.clipboard().insertText(text); }));
    return entries;
  }
};

}  // namespace

const KindHandler& calculatorKind() {
  static const CalculatorHandler handler;
  return handler;
}

}  // namespace vesk::launcher
