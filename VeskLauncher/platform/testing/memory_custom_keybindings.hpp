#pragma once
// GNOME's custom keybindings in memory, laid out as its settings are: the list of paths and a
// binding at each. A test fills in the user's own, reads what was written, or sets `refusal`
// to make every change fail as a read-only setting does.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/custom_keybindings.hpp"

namespace vesk::testing {

class MemoryCustomKeybindings final : public CustomKeybindings {
 public:
  static constexpr const char* kOurPath = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/vesk/";

  std::optional<CustomKeybinding> ours() const override {
    if (!listed()) return std::nullopt;
    auto it = bindings.find(kOurPath);
    return it == bindings.end() ? CustomKeybinding{} : it->second;
  }
  std::optional<KeybindingError> write(const CustomKeybinding& binding) override {
    if (refusal) return refusal;
    ++writes;
    bindings[kOurPath] = binding;
    if (!listed()) paths.push_back(kOurPath);
    return std::nullopt;
  }
  std::optional<KeybindingError> remove() override {
    if (refusal) return refusal;
    std::erase(paths, std::string(kOurPath));
    bindings.erase(kOurPath);
    return std::nullopt;
  }

  bool listed() const { return std::ranges::find(paths, std::string(kOurPath)) != paths.end(); }

  std::vector<std::string> paths;
  std::map<std::string, CustomKeybinding> bindings;
  std::optional<KeybindingError> refusal;
  int writes = 0;
};

}  // namespace vesk::testing
