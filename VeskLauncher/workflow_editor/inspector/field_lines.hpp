#pragma once
// How many lines a multi-line inspector field shows: it grows with its text from one line
// to six, and scrolls beyond. Pure; any thread.
namespace vesk {

inline constexpr int kMaxFieldLines = 6;

// The lines shown for a text of `lines` lines (0 counts as one).
int visibleLines(int lines);

}  // namespace vesk
