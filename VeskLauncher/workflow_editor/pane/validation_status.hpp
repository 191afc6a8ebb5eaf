#pragma once
// The Workflows pane's status label for the selected workflow's problems: "Ready" in green,
// or "n issue(s)" in orange with the messages, one per line, as its tooltip. Pure; any thread.
#include <string>
#include <vector>

#include <QColor>

namespace vesk {

struct ValidationStatus {
  std::string text;
  std::string symbol;
  QColor colour;
  std::string tooltip;  // empty when ready
  bool operator==(const ValidationStatus&) const = default;
};

ValidationStatus validationStatus(const std::vector<std::string>& problems);

}  // namespace vesk
