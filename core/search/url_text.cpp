/*
 * Encodes text for use as a query value and checks the syntax of a URL without building or
 * resolving it. The check peels parts off the text: fragment, query, scheme, authority, and what
 * is left is the path. Each part is held against its own set of allowed characters, mostly through
 * isMadeOf.
 */
#include "search/url_text.hpp"

#include "foundation/percent_encoding.hpp"
#include "foundation/text.hpp"

namespace vesk {

namespace {

// Written out for ASCII, so the answers do not depend on the C locale and the bytes of non-ASCII
// characters fail.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelimiter(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Every character is unreserved, a sub-delimiter, one of `extra`, or a "%" escape.
bool isMadeOf(std::string_view part, std::string_view extra) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    char c = part[i];
    if (c == '%') {
      // Both digits must lie inside this part: "%4" at its end is refused. The loop's own step
      // then passes the second digit.
      if (i + 2 >= part.size() || !isHexDigit(part[i + 1]) || !isHexDigit(part[i + 2])) return false;
      i += 2;
      continue;
    }
    if (isUnreserved(c) || isSubDelimiter(c) || extra.find(c) != std::string_view::npos) continue;
    return false;
  }
  return true;
}

bool isScheme(std::string_view scheme) {
  if (scheme.empty() || !isAlpha(scheme.front())) return false;
  for (char c : scheme)
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// An empty port passes, as in "host:", and the number has no upper limit.
bool isPort(std::string_view port) {
  for (char c : port)
    if (!isDigit(c)) return false;
  return true;
}

// [userinfo@]host[:port], the host a name or a bracketed address.
bool isAuthority(std::string_view authority) {
  // The last "@" ends the userinfo. An earlier one stays in it and is refused there, so "a@b@c"
  // fails.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) {
    if (!isMadeOf(authority.substr(0, at), ":")) return false;
    authority.remove_prefix(at + 1);
  }
  // Has to come before the search for a port, since the colons in "[::1]:80" belong to the
  // address.
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos || !isMadeOf(authority.substr(1, close - 1), ":")) return false;
    std::string_view after = authority.substr(close + 1);
    return after.empty() || (after.front() == ':' && isPort(after.substr(1)));
  }
  auto colon = authority.find(':');
  if (colon != std::string_view::npos && !isPort(authority.substr(colon + 1))) return false;
  return isMadeOf(authority.substr(0, colon), "");
}

}  // namespace

// "&", "=", "+" and "#" are not in the kept list, so they are escaped and cannot end or split the
// value.
std::optional<std::string> percentEncodedQueryValue(std::string_view text) {
  return percentEncoded(text, "-._~!$'()*,;:@");
}

bool isWellFormedURL(std::string_view text) {
  if (text.empty()) return false;
  std::string_view rest = text;
  // The fragment goes first because it may itself contain "?", "/" and ":". A second "#" is left
  // in it and fails.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    if (!isMadeOf(rest.substr(hash + 1), ":@/?")) return false;
    rest = rest.substr(0, hash);
  }
  if (auto question = rest.find('?'); question != std::string_view::npos) {
    if (!isMadeOf(rest.substr(question + 1), ":@/?")) return false;
    rest = rest.substr(0, question);
  }
  // A colon before the first slash ends a scheme; a relative path may not have one there.
  if (auto colon = rest.find(':'); colon != std::string_view::npos && colon < rest.find('/')) {
    if (!isScheme(rest.substr(0, colon))) return false;
    rest.remove_prefix(colon + 1);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    auto slash = rest.find('/');
    if (!isAuthority(rest.substr(0, slash))) return false;
    // Without a slash there is no path, and substr would throw for npos.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  return isMadeOf(rest, ":@/");
}

}  // namespace vesk
