#pragma once
// The texts of the Clipboard pane's "History" group that follow the settings and the
// history. Pure; any thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

// The group's footnote, ending "Keeps the last " + maxItems + " items."
std::string clipboardHistoryFootnote(std::int64_t maxItems);
// "1 item saved"; any other count "N items saved" (0 included).
std::string savedItemsText(std::size_t count);

}  // namespace vesk
