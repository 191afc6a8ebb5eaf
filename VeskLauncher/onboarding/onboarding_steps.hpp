#pragma once
// What the first-run window says about its three setup steps (the launcher shortcut,
// snippets, starting at login), worked out from plain values so that it reads the same in a
// test as on screen. Pure; any thread.
#include <string>

#include "foundation/key_combo.hpp"
#include "platform/session_abilities.hpp"

namespace vesk {

// Step 1 counts as done from the start when the shortcut is no longer the built-in one.
bool initialShortcutConfirmed(const KeyCombo& hotkey);
// How many of the three steps are done (0 to 3). A shortcut another program holds is not
// a step done, confirmed or not: the caller passes false for it.
int doneCount(bool shortcutConfirmed, bool snippetsReady, bool launchAtLogin);

// The snippets step: in an X11 session it is done when the session lets the application read
// the keys and type (`keysReadable`: nothing to grant, so nothing to do); in a Wayland session,
// where keywords reach X11 applications at most, once the user has tried the snippet example.
bool snippetsStepDone(const SessionAbilities& session, bool keysReadable, bool triedSnippet);

// The second lines of the step cards.
std::string shortcutDetail(bool isRecording);
std::string snippetsDetail(const SessionAbilities& session, bool keysReadable, bool triedSnippet);

}  // namespace vesk
