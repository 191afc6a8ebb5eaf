#pragma once
// How a shell names this launcher: the words a user types or a desktop's key binding runs.
#include <string>

namespace vesk {

// The program users run by its name where that name on PATH is this program, else by its whole
// path (quoted where a shell would split it): GNOME's settings daemon and sway's exec run it,
// and the user types it.
std::string commandOfThisProgram();

}  // namespace vesk
