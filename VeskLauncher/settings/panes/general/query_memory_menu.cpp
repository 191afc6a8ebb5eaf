#include "settings/panes/general/query_memory_menu.hpp"

#include "settings/panes/general/query_memory.hpp"

namespace vesk {

QueryMemoryMenu::QueryMemoryMenu(Binding<double> seconds, QWidget* parent)
    : ChoiceMenu("Remember last query", choiceTitles(kQueryMemoryChoices),
                 Binding<std::optional<std::size_t>>{
                     [get = seconds.get] { return queryMemoryChoice(get()); },
                     [set = seconds.set](const std::optional<std::size_t>& index) {
                       if (index) set(kQueryMemoryChoices.at(*index).seconds);
                     }},
                 parent) {
  setObjectName("queryMemoryMenu");
}

}  // namespace vesk
