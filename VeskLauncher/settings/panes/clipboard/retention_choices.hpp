#pragma once
// The four choices of "Keep items for" and the days each stores. Pure; any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk {

struct RetentionChoice {
  std::string_view title;
  std::int64_t days;
};

inline constexpr std::array<RetentionChoice, 4> kRetentionChoices{{
    {"1 day", 1},
    {"1 week", 7},
    {"1 month", 30},
    {"3 months", 90},
}};

// The choice that stores exactly `days`; nothing for any other value (a hand-edited file).
std::optional<std::size_t> retentionChoice(std::int64_t days);

}  // namespace vesk
