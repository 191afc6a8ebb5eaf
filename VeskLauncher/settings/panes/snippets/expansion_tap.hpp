#pragma once
// What the Snippets pane reads of the snippet expander: whether its key tap is installed,
// and a call whenever that changes. The application hands in the expander's; tests a flag
// of their own. Main thread only.
#include <functional>

#include "base/published.hpp"

namespace vesk {

class SnippetExpander;

struct ExpansionTap {
  std::function<bool()> isInstalled;
  std::function<Subscription(std::function<void()>)> onChange;
};

// The expander's tap; the expander outlives what is made of it.
ExpansionTap expansionTapOf(SnippetExpander& expander);

}  // namespace vesk
