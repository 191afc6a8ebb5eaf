#pragma once
// The environment of a dry run: it touches nothing on the desktop and writes down, as one
// line of text each, the actions a real run would have taken.
#include <string>
#include <vector>

#include "workflows/recording_environment.hpp"

namespace vesk {

// What a dry run reads as the clipboard and the selection.
inline constexpr const char* kDryRunClipboard = "\u2039clipboard\u203A";
inline constexpr const char* kDryRunSelection = "\u2039selected text\u203A";

// One recorded action as a dry-run report shows it, such as `Copy "text"`.
std::string dryRunText(const EnvironmentAction& action);

class DryRunEnvironment : public RecordingEnvironment {
 public:
  DryRunEnvironment() : RecordingEnvironment(kDryRunClipboard, kDryRunSelection) {}

  // The recorded actions as report lines, in call order.
  std::vector<std::string> actionTexts() const;
};

}  // namespace vesk
