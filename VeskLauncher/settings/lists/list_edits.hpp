#pragma once
// The edits of the settings' lists of identifiers and paths: appending what the user chose,
// in the order chosen, without ever adding an entry already present; removing an entry
// together with every equal one; and removing the entry a row showed, only while its
// position still holds it (the list may have changed since the row was drawn). Pure; any
// thread.
#include <cstddef>
#include <string>
#include <vector>

namespace vesk {

std::vector<std::string> appendingAbsent(std::vector<std::string> list, const std::vector<std::string>& chosen);
std::vector<std::string> removingEvery(std::vector<std::string> list, const std::string& entry);
// Returns whether anything was removed.
bool removeIfStillAt(std::vector<std::string>& list, std::size_t position, const std::string& entry);

}  // namespace vesk
