/*
 * Finds which menu choice a stored duration belongs to, comparing its seconds field.
 */
#include "settings/panes/general/query_memory.hpp"

#include "ui/choice_menu.hpp"

namespace vesk {

std::optional<std::size_t> queryMemoryChoice(double seconds) {
  return choiceIndex(kQueryMemoryChoices, &QueryMemoryChoice::seconds, seconds);
}

}  // namespace vesk
