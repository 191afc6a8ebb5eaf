#pragma once
// The Snippets pane's two modal steps that ask the user: deleting the selected collection
// after "Delete" was chosen, and the "Import failed" alert. Both go through the Confirmer.
// Main thread only.
#include "model/app_model.hpp"
#include "platform/confirmer.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

// "−": asks "Delete “Work” and its 1 snippets?"; after "Delete" removes the collection that
// was asked about wherever it now is, and nothing when it went meanwhile. Nothing is asked
// without a selected collection.
void confirmCollectionDeletion(Confirmer& confirmer, AppModel& model, SnippetsPaneState& state);

// Shows the last import failure, if any, with "OK"; however the alert closes, the failure
// is cleared.
void presentImportFailure(Confirmer& confirmer, SnippetsPaneState& state);

}  // namespace vesk
