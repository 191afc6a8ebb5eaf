#pragma once
// Reading the data connection of an enabled RECORD context without waiting.
struct _XDisplay;

namespace vesk {

// Hands everything `data` has received to its context's callback. Xlib queues events on the
// connection too (a MappingNotify when the keyboard changes, as when Xwayland's keyboard gets
// the compositor's keymap), and while one waits in its queue it reads nothing more from the
// server: the recording would stop for good, with the connection always ready. Those events
// are of no use here and are dropped.
void readRecordedData(_XDisplay* data);

}  // namespace vesk
