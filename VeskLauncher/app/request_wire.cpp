/*
 * Turns a launch request into one run of NUL-ended pieces and back. Encoding writes the header,
 * the kind and then the optional fields that are present; decoding checks the size, the last byte
 * and the header before it walks the fields, and stops at the first thing wrong with a sentence
 * saying why. Both directions read the same table of kind names, so a kind added to the enum needs
 * a row there.
 */
#include "app/request_wire.hpp"

#include <array>
#include <optional>
#include <utility>

namespace vesk {

namespace {

constexpr std::string_view kHeader = "vesk-launcher-request 1";

constexpr std::array<std::pair<LaunchRequest::Kind, std::string_view>, 5> kKindNames{{
    {LaunchRequest::Kind::reopen, "reopen"},
    {LaunchRequest::Kind::toggle, "toggle"},
    {LaunchRequest::Kind::show, "show"},
    {LaunchRequest::Kind::settings, "settings"},
    {LaunchRequest::Kind::quit, "quit"},
}};

// A kind without a row in the table goes out as "reopen" rather than failing.
std::string_view nameOf(LaunchRequest::Kind kind) {
  for (const auto& [known, name] : kKindNames) {
    if (known == kind) return name;
  }
  return "reopen";
}

std::optional<LaunchRequest::Kind> kindNamed(std::string_view name) {
  for (const auto& [kind, known] : kKindNames) {
    if (known == name) return kind;
  }
  return std::nullopt;
}

void addField(std::string& bytes, std::string_view key, std::string_view value) {
  bytes.append(key).append(1, '=').append(value).append(1, '\0');
}

RequestWireError wrong(std::string message) { return RequestWireError{std::move(message)}; }

}  // namespace

// A toggle without text or tokens takes 36 bytes: 23 of header and its NUL, then "kind=toggle" and
// its NUL.
std::string encodeRequest(const LaunchRequest& request) {
  std::string bytes(kHeader);
  bytes.append(1, '\0');
  addField(bytes, "kind", nameOf(request.kind));
  // A text that is present but empty is still sent, as "query=", and decodes to a present, empty
  // text; empty tokens are left out.
  if (request.query) addField(bytes, "query", *request.query);
  // Quitting shows no window: the tokens stay behind.
  const bool withTokens = request.kind != LaunchRequest::Kind::quit;
  if (withTokens && !request.activation.startupId.empty())
    addField(bytes, "desktop-startup-id", request.activation.startupId);
  if (withTokens && !request.activation.xdgActivation.empty())
    addField(bytes, "activation-token", request.activation.xdgActivation);
  if (bytes.size() > kMaxRequestBytes) return {};
  return bytes;
}

std::variant<LaunchRequest, RequestWireError> decodeRequest(std::string_view bytes) {
  if (bytes.size() > kMaxRequestBytes) return wrong("The request is longer than the launcher takes.");
  // With a NUL known to be last, each search for one below finds it, so cutting off `end + 1`
  // bytes never runs past the end.
  if (bytes.empty() || bytes.back() != '\0') return wrong("The request is cut short.");
  const std::size_t headerEnd = bytes.find('\0');
  if (bytes.substr(0, headerEnd) != kHeader) return wrong("This is not a request the launcher knows.");
  LaunchRequest request;
  bool kindSeen = false;
  bytes.remove_prefix(headerEnd + 1);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    const std::string_view field = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    // Only the first '=' divides: "query=a=b" gives the key "query" and the value "a=b".
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) return wrong("The request holds a field without a value.");
    const std::string_view key = field.substr(0, equals);
    const std::string_view value = field.substr(equals + 1);
    if (key == "kind") {
      const auto kind = kindNamed(value);
      if (!kind) return wrong("The request asks for \"" + std::string(value) + "\", which the launcher does not do.");
      request.kind = *kind;
      kindSeen = true;
    } else if (key == "query") {
      request.query = std::string(value);
    } else if (key == "desktop-startup-id") {
      request.activation.startupId = value;
    } else if (key == "activation-token") {
      request.activation.xdgActivation = value;
    }
    // A field of a later version is passed over: the request it came with still stands.
  }
  if (!kindSeen) return wrong("The request does not say what it asks for.");
  // Checked after the loop because fields may come in any order, and a repeated one replaces the
  // earlier.
  if (request.query && request.kind != LaunchRequest::Kind::show)
    return wrong("Only a request to show carries a text.");
  return request;
}

}  // namespace vesk
