#pragma once
// Enumerations stored as text: each one lists its cases once, in declaration order, with the
// raw value written to files and the title shown to people. The generic functions below read
// that list, so every enumeration converts the same way.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk {

template <class E>
struct EnumCase {
  E value;
  std::string_view rawValue;
  std::string_view title;
};

// Specialised next to each enumeration with `static constexpr std::array<EnumCase<E>, N> cases`.
template <class E>
struct EnumTable;

template <class E>
concept TabledEnum = requires {
  EnumTable<E>::cases;
};

template <TabledEnum E>
constexpr std::string_view rawValue(E value) {
  for (const auto& entry : EnumTable<E>::cases)
    if (entry.value == value) return entry.rawValue;
  return {};
}

template <TabledEnum E>
constexpr std::string_view title(E value) {
  for (const auto& entry : EnumTable<E>::cases)
    if (entry.value == value) return entry.title;
  return {};
}

// The case whose raw value is exactly `text` (case-sensitive), or nothing.
template <TabledEnum E>
constexpr std::optional<E> fromRawValue(std::string_view text) {
  for (const auto& entry : EnumTable<E>::cases)
    if (entry.rawValue == text) return entry.value;
  return std::nullopt;
}

template <TabledEnum E>
std::vector<E> allCases() {
  std::vector<E> out;
  for (const auto& entry : EnumTable<E>::cases) out.push_back(entry.value);
  return out;
}

}  // namespace vesk
