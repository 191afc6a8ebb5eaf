#pragma once
// Records the keys a test's code posts, in order, and runs an optional reaction for each
// (a test's stand-in for the application that receives them).
#include <functional>
#include <vector>

#include "platform/key_poster.hpp"

namespace vesk::testing {

struct PostedKey {
  std::uint16_t keyCode;
  std::uint64_t flags;

  bool operator==(const PostedKey&) const = default;
};

class RecordingKeyPoster final : public KeyPoster {
 public:
  void postKey(std::uint16_t keyCode, std::uint64_t flags) override {
    posted.push_back(PostedKey{keyCode, flags});
    if (onKey) onKey(posted.back());
  }

  std::vector<PostedKey> posted;
  std::function<void(const PostedKey&)> onKey;
};

}  // namespace vesk::testing
