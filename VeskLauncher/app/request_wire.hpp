#pragma once
// A launch request as it travels through the running copy's socket (request_socket.hpp): a
// header line and "key=value" fields, each ended by a NUL, which no argument or environment
// variable can hold. The bytes come from another local process, so reading them checks
// everything and takes no more than kMaxRequestBytes. Plain functions: any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "app/command_line.hpp"

namespace vesk {

// The most a request may take, fields and all; a longer one is turned away unread.
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;

// The running copy's answers: "ok", or "error: " and why.
inline constexpr std::string_view kRequestTaken = "ok\n";
inline constexpr std::string_view kRequestRefusedPrefix = "error: ";

// Why bytes were not a request; `message` reads as a sentence.
struct RequestWireError {
  std::string message;
  bool operator==(const RequestWireError&) const = default;
};

// The bytes that carry `request`; nothing (an empty string) when they would be longer than
// kMaxRequestBytes.
std::string encodeRequest(const LaunchRequest& request);

// The request in `bytes`, all of them read.
std::variant<LaunchRequest, RequestWireError> decodeRequest(std::string_view bytes);

}  // namespace vesk
