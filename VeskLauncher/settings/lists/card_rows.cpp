/*
 * Removing a row from the layout leaves the widget visible in place, so discarding hides it first.
 */
#include "settings/lists/card_rows.hpp"

#include <QLayout>

namespace vesk {

void discardCardRow(SettingsCard& card, QWidget* row) {
  row->hide();
  takeOutCardRow(card, row);
  row->deleteLater();
}

void takeOutCardRow(SettingsCard& card, QWidget* row) { card.layout()->removeWidget(row); }

}  // namespace vesk
