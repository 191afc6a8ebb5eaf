#pragma once
// "Clear…" of the Clipboard pane: asks first, and on "Clear" empties the history, keeping
// the pinned entries when they are kept forever, and deletes the removed entries' images.
// The setting is read once, at the click, so the question always says what happens. Main
// thread only (the question is modal).
#include "platform/confirmer.hpp"

namespace vesk {

class AppModel;

Question clearHistoryQuestion(bool keepPinned);

// True when the user chose "Clear" and the history was cleared.
bool clearHistory(Confirmer& confirmer, AppModel& model);

}  // namespace vesk
