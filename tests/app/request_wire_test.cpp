// Requests as they cross the running copy's socket: each arrives as it was asked, and bytes
// from another process that are not a request are turned away with the reason.
#include "app/request_wire.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

using Kind = LaunchRequest::Kind;
using namespace std::string_literals;

TEST(RequestWireTest, EachRequestArrivesAsAsked) {
  const ActivationToken both{.startupId = "openbox-4711-host-xterm-3_TIME123456", .xdgActivation = "token=1"};
  const LaunchRequest requests[] = {
      {.kind = Kind::reopen},
      {.kind = Kind::toggle, .activation = both},
      {.kind = Kind::show},
      {.kind = Kind::show, .query = ""},
      // Any text an argument can hold: line feeds, "=", UTF-8.
      {.kind = Kind::show, .query = "Größe=2+2\n\"x\"\tkind=quit", .activation = {.xdgActivation = "portal"}},
      {.kind = Kind::settings, .activation = {.startupId = "sway-1"}},
      {.kind = Kind::quit},
  };
  for (const LaunchRequest& request : requests) {
    const auto decoded = decodeRequest(encodeRequest(request));
    ASSERT_TRUE(std::holds_alternative<LaunchRequest>(decoded)) << std::get<RequestWireError>(decoded).message;
    EXPECT_EQ(std::get<LaunchRequest>(decoded), request) << static_cast<int>(request.kind);
  }
  // Quitting shows no window: the tokens stay behind.
  EXPECT_EQ(std::get<LaunchRequest>(decodeRequest(encodeRequest({.kind = Kind::quit, .activation = both}))),
            LaunchRequest{.kind = Kind::quit});
}

TEST(RequestWireTest, WhatIsNotARequestIsTurnedAway) {
  const std::string header = "vesk-launcher-request 1\0"s;
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"", "The request is cut short."},
      {header + "kind=toggle", "The request is cut short."},
      {"GET / HTTP/1.1\r\n\r\n\0"s, "This is not a request the launcher knows."},
      {"vesk-launcher-request 2\0kind=toggle\0"s, "This is not a request the launcher knows."},
      {header, "The request does not say what it asks for."},
      {header + "query=2+2\0"s, "The request does not say what it asks for."},
      {header + "kind=format-disk\0"s, "The request asks for \"format-disk\", which the launcher does not do."},
      {header + "kind=toggle\0toggle\0"s, "The request holds a field without a value."},
      {header + "kind=quit\0query=x\0"s, "Only a request to show carries a text."},
      {header + "kind=show\0query=" + std::string(kMaxRequestBytes, 'x') + '\0',
       "The request is longer than the launcher takes."},
  };
  for (const auto& c : cases) {
    const auto decoded = decodeRequest(c.bytes);
    ASSERT_TRUE(std::holds_alternative<RequestWireError>(decoded)) << c.problem;
    EXPECT_EQ(std::get<RequestWireError>(decoded).message, c.problem);
  }
  // A field of a later version does not spoil the request it came with.
  EXPECT_EQ(std::get<LaunchRequest>(decodeRequest(header + "kind=toggle\0window-id=7\0"s)),
            LaunchRequest{.kind = Kind::toggle});
  // A text too long for the socket is not cut: the request cannot go this way at all.
  EXPECT_EQ(encodeRequest({.kind = Kind::show, .query = std::string(kMaxRequestBytes, 'x')}), "");
}

}  // namespace
}  // namespace vesk
