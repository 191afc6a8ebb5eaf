#pragma once
#include <string>

namespace vesk {

struct StoreError {
  // wrongType: something other than a file of ours stands where it should be (a folder, a
  // symbolic link, a named pipe, a socket or a device). tooLarge: the file is larger than
  // its store reads.
  enum class Kind { decoding, unreadable, wrongType, tooLarge, encoding, folder, write };
  Kind kind;
  std::string message;
  bool operator==(const StoreError&) const = default;
};

}  // namespace vesk
