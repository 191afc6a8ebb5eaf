/*
 * Clamps a line count: 0 gives 1, 9 gives 6.
 */
#include "workflow_editor/inspector/field_lines.hpp"

#include <algorithm>

namespace vesk {

int visibleLines(int lines) { return std::clamp(lines, 1, kMaxFieldLines); }

}  // namespace vesk
