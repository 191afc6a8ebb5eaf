#pragma once
// Damaged copies of a sound document for robustness tests: truncated, with a byte replaced,
// with a token inserted, or with a stretch cut out, in turn; reproducible from the seed.
#include <random>
#include <string>
#include <vector>

namespace vesk::testing {

inline std::vector<std::string> mutatedTexts(const std::string& original, unsigned seed, int count,
                                             const std::vector<std::string>& tokens) {
  std::mt19937 random(seed);
  auto pick = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string text = original;
    switch (i % 4) {
      case 0: text.resize(pick(text.size())); break;
      case 1: text[pick(text.size())] = static_cast<char>(pick(256)); break;
      case 2: text.insert(pick(text.size()), tokens[pick(tokens.size())]); break;
      default: text.erase(pick(text.size()), pick(40) + 1); break;
    }
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace vesk::testing
