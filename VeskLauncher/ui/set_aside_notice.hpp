#pragma once
// The line a window shows for the entries of the data folder set aside since the start: one
// sentence each (SetAsideFile::message, naming the entry and where its copy is), in the
// warning colour, hidden while there is none. It follows the list for as long as it lives.
// Main thread only; the list outlives the label.
#include <vector>

#include "base/published.hpp"
#include "foundation/set_aside.hpp"

class QBoxLayout;

namespace vesk {

class TokenLabel;

// Adds the line to `layout`, which must already belong to a widget.
TokenLabel* addSetAsideNotice(QBoxLayout& layout, Published<std::vector<SetAsideFile>>& files);

}  // namespace vesk
