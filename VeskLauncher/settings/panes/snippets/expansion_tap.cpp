/*
 * Wraps the expander in two closures that hold it by reference, so each call reads its current
 * state.
 */
#include "settings/panes/snippets/expansion_tap.hpp"

#include "services/snippet_expander.hpp"

namespace vesk {

ExpansionTap expansionTapOf(SnippetExpander& expander) {
  return ExpansionTap{
      [&expander] { return expander.isTapInstalled(); },
      [&expander](std::function<void()> observer) { return expander.onTapInstalledChange(std::move(observer)); }};
}

}  // namespace vesk
