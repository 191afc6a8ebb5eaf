#pragma once
// Reading and writing a whole file's bytes in tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vesk::testing {

inline std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace vesk::testing
