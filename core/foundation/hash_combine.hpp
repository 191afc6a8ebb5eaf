#pragma once
#include <cstddef>
#include <functional>
#include <optional>

namespace vesk {

// Mixes the hash of one more value into a running hash (the 64-bit golden-ratio combine).
template <class T>
void hashCombine(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// An absent value and a present one hash differently, also when the present one is empty.
template <class T>
void hashCombine(std::size_t& seed, const std::optional<T>& value) {
  hashCombine(seed, value.has_value());
  if (value) hashCombine(seed, *value);
}

}  // namespace vesk
