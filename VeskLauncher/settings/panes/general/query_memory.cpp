#include "settings/panes/general/query_memory.hpp"

namespace vesk {

std::optional<std::size_t> queryMemoryChoice(double seconds) {
  for (std::size_t i = 0; i < kQueryMemoryChoices.size(); ++i) {
    if (kQueryMemoryChoices[i].seconds == seconds) return i;
  }
  return std::nullopt;
}

}  // namespace vesk
