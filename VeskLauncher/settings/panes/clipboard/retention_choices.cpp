#include "settings/panes/clipboard/retention_choices.hpp"

namespace vesk {

std::optional<std::size_t> retentionChoice(std::int64_t days) {
  for (std::size_t i = 0; i < kRetentionChoices.size(); ++i) {
    if (kRetentionChoices[i].days == days) return i;
  }
  return std::nullopt;
}

}  // namespace vesk
