/*
 * Builds the menu from the shared choice table: its titles label the entries, and a choice binding
 * translates between entry and stored seconds.
 */
#include "settings/panes/general/query_memory_menu.hpp"

#include "settings/panes/general/query_memory.hpp"

namespace vesk {

QueryMemoryMenu::QueryMemoryMenu(Binding<double> seconds, QWidget* parent)
    : ChoiceMenu("Remember last query", choiceTitles(kQueryMemoryChoices),
                 choiceBinding(std::move(seconds), kQueryMemoryChoices, &QueryMemoryChoice::seconds), parent) {
  setObjectName("queryMemoryMenu");
}

}  // namespace vesk
