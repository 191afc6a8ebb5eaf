#pragma once
// The arguments the QApplication is made with: the program's name, and the platform its
// windows run on when the session calls for one (Xwayland in a Wayland session) or the user
// named one. Passed as arguments, never through the environment, so that the programs the
// launcher starts inherit no choice of ours. Plain functions: any thread.
#include <optional>
#include <string>
#include <vector>

#include "platform/display_session.hpp"

namespace vesk {

std::vector<std::string> qtArgumentsFor(const std::string& program, const std::optional<std::string>& userPlatform,
                                        const SessionEnvironment& environment);

}  // namespace vesk
