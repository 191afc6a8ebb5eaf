/*
 * Builds the clipboard texts that contain numbers, in English and without digit grouping, so 1000
 * reads "1000"; only the saved count has a singular form.
 */
#include "settings/panes/clipboard/clipboard_history_texts.hpp"

namespace vesk {

std::string clipboardHistoryFootnote(std::int64_t maxItems) {
  return "Type clip in the launcher to search everything you've copied. Keeps the last " + std::to_string(maxItems) +
         " items.";
}

std::string savedItemsText(std::size_t count) {
  return count == 1 ? "1 item saved" : std::to_string(count) + " items saved";
}

}  // namespace vesk
