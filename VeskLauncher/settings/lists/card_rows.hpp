#pragma once
// Replacing the rows a settings card shows for a list: the old rows are hidden at once and
// deleted once control is back in the event loop (a row may be going away from inside its
// own click); the new ones, one per entry in order, go before `last` (a fixed last row such
// as "Add Folder…"), or at the end without one. Main thread only.
#include <vector>

#include "ui/settings_form.hpp"

class QWidget;

namespace vesk {

// Hides `row`, takes it out of the card and deletes it later.
void discardCardRow(SettingsCard& card, QWidget* row);
// Takes `row` out of the card's layout, leaving it as it is.
void takeOutCardRow(SettingsCard& card, QWidget* row);

template <class Row, class Entry, class Make>
void replaceCardRows(SettingsCard& card, std::vector<Row*>& rows, const std::vector<Entry>& entries, QWidget* last,
                     Make make) {
  for (Row* row : rows) discardCardRow(card, row);
  rows.clear();
  if (last) takeOutCardRow(card, last);
  for (const Entry& entry : entries) {
    Row* row = make(entry);
    card.addRow(row);
    rows.push_back(row);
  }
  if (last) card.addRow(last);
}

}  // namespace vesk
