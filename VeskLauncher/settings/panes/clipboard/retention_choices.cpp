/*
 * Looks up a stored number of days among the menu's choices: 30 gives index 2, 31 gives nothing.
 */
#include "settings/panes/clipboard/retention_choices.hpp"

#include "ui/choice_menu.hpp"

namespace vesk {

std::optional<std::size_t> retentionChoice(std::int64_t days) {
  return choiceIndex(kRetentionChoices, &RetentionChoice::days, days);
}

}  // namespace vesk
