#pragma once
// Whether the session lets this program watch the keyboard and post keys for the user:
// snippet expansion, text insertion and pasting need it. Main thread only.
namespace vesk {

class InputTrust {
 public:
  virtual ~InputTrust() = default;
  virtual bool isTrusted() const = 0;
};

}  // namespace vesk
