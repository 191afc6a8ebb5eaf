#pragma once
// The two edits of the settings' lists of identifiers and paths: appending what the user
// chose, in the order chosen, without ever adding an entry already present; and removing an
// entry together with every equal one. Pure; any thread.
#include <string>
#include <vector>

namespace vesk {

std::vector<std::string> appendingAbsent(std::vector<std::string> list, const std::vector<std::string>& chosen);
std::vector<std::string> removingEvery(std::vector<std::string> list, const std::string& entry);

}  // namespace vesk
