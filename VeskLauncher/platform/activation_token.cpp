/*
 * Copies the two tokens from the environment into plain strings and parses the time out of the
 * startup id only when asked. A missing or malformed time yields 0.
 */
#include "platform/activation_token.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vesk {

namespace {

std::string variable(const char* name) {
  // getenv gives null for an unset variable, which std::string cannot be built from.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

ActivationToken ActivationToken::ofThisProcess() {
  return {.startupId = variable("DESKTOP_STARTUP_ID"), .xdgActivation = variable("XDG_ACTIVATION_TOKEN")};
}

std::uint32_t ActivationToken::startupTime() const {
  const std::string_view id = startupId;
  // The last mark counts, so "a_TIME_TIME77" gives 77.
  const auto mark = id.rfind("_TIME");
  if (mark == std::string_view::npos) return 0;
  const std::string_view digits = id.substr(mark + 5);
  std::uint32_t time = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
  // Only digits to the end: "_TIME12x" or a time past 32 bits is no time.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return time;
}

}  // namespace vesk
