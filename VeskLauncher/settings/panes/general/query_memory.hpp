#pragma once
// The four choices of "Remember last query" and the seconds each stores. Pure; any thread.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vesk {

struct QueryMemoryChoice {
  std::string_view title;
  double seconds;
};

inline constexpr std::array<QueryMemoryChoice, 4> kQueryMemoryChoices{{
    {"Never", 0},
    {"For 10 seconds", 10},
    {"For 30 seconds", 30},
    {"For 5 minutes", 300},
}};

// The choice that stores exactly `seconds`; nothing for any other value (a hand-edited file).
std::optional<std::size_t> queryMemoryChoice(double seconds);

}  // namespace vesk
