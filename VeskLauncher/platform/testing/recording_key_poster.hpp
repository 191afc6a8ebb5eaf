#pragma once
// Records the keys a test's code posts, in order, and runs an optional reaction for each
// (a test's stand-in for the application that receives them). It reaches the focused window
// unless a test says it does not.
#include <functional>
#include <vector>

#include "platform/key_poster.hpp"

namespace vesk::testing {

struct PostedKey {
  std::uint16_t keyCode;
  std::uint64_t flags;

  bool operator==(const PostedKey&) const = default;
};

// The keys that paste and copy, as the inserter posts them (the system's own key codes).
inline const PostedKey ctrlV{9, EventFlags::command};
inline const PostedKey ctrlC{8, EventFlags::command};
inline const PostedKey shiftInsert{114, EventFlags::shift};

class RecordingKeyPoster final : public KeyPoster {
 public:
  void postKey(std::uint16_t keyCode, std::uint64_t flags) override {
    posted.push_back(PostedKey{keyCode, flags});
    if (onKey) onKey(posted.back());
  }
  void whenReachable(std::function<void(bool)> answer) override { answer(reachable); }

  bool reachable = true;  // false: as a native window no route reaches
  std::vector<PostedKey> posted;
  std::function<void(const PostedKey&)> onKey;
};

}  // namespace vesk::testing
