/*
 * Handles paths as plain text: only the home lookups ask the system anything, so "." and "..",
 * symbolic links and paths that do not exist get no special treatment. The functions that split a
 * path first drop its trailing slashes through one shared helper and then look for the last slash
 * or dot. The tilde functions build on the home lookups, which read HOME first for the current
 * user and the password database for a named one.
 */
#include "foundation/path_text.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vesk::path {
namespace {

// The size check keeps the root: "/a//" becomes "/a", while "//" stops at "/".
std::string withoutTrailingSlashes(std::string_view path) {
  std::string out(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// A null entry means no such user or a failed lookup; both give an empty text. The folder's name
// lies in the caller's buffer, so it is copied while that buffer still lives.
std::string passwordHome(const struct passwd* entry) {
  if (entry == nullptr || entry->pw_dir == nullptr) return std::string();
  return withoutTrailingSlashes(entry->pw_dir);
}

}  // namespace

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  // An unset, empty or relative HOME is passed over in favour of the password database.
  if (home != nullptr && home[0] == '/') return withoutTrailingSlashes(home);
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* result = nullptr;
  getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result);
  std::string fromDatabase = passwordHome(result);
  // With no home to be found the root stands in, so the result is never empty.
  return fromDatabase.empty() ? std::string("/") : fromDatabase;
}

std::string homeDirectoryOf(std::string_view user) {
  std::string name(user);
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* result = nullptr;
  getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &result);
  return passwordHome(result);
}

std::string lastPathComponent(std::string_view path) {
  if (path.empty()) return std::string();
  std::string trimmed = withoutTrailingSlashes(path);
  if (trimmed == "/") return trimmed;
  auto slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string deletingLastPathComponent(std::string_view path) {
  if (path.empty()) return std::string();
  std::string trimmed = withoutTrailingSlashes(path);
  if (trimmed == "/") return trimmed;
  auto slash = trimmed.rfind('/');
  if (slash == std::string::npos) return std::string();
  // The parent may still end in slashes, as "/a//b" gives "/a/" here, and is trimmed to "/a". For
  // "/a" nothing is left before the slash, which means the root.
  std::string parent = trimmed.substr(0, slash);
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  return parent.empty() ? std::string("/") : parent;
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
  std::string out(path);
  std::string_view rest = component;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  // With no path in front the component's leading slashes are gone too, so "" and "/x" give the
  // relative "x".
  if (out.empty()) return std::string(rest);
  if (out.back() != '/') out.push_back('/');
  out.append(rest);
  return out;
}

std::string pathExtension(std::string_view path) {
  std::string name = lastPathComponent(path);
  auto dot = name.rfind('.');
  // A dot at the start marks a hidden file, not an extension.
  if (dot == std::string::npos || dot == 0) return std::string();
  return name.substr(dot + 1);
}

std::string deletingPathExtension(std::string_view path) {
  std::string extension = pathExtension(path);
  std::string trimmed = withoutTrailingSlashes(path);
  if (extension.empty()) return trimmed;
  // The extra 1 is the dot: "/x/a.tar.gz" has 11 bytes and the extension 2, so the first 8 stay,
  // "/x/a.tar".
  return trimmed.substr(0, trimmed.size() - extension.size() - 1);
}

std::string expandingTilde(std::string_view path) {
  if (path.empty() || path.front() != '~') return std::string(path);
  auto slash = path.find('/');
  // The name runs from after the tilde to the slash: in "~ann/x" the slash is at 4, so 3 bytes are
  // taken.
  std::string_view user = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
  std::string home = user.empty() ? homeDirectory() : homeDirectoryOf(user);
  if (home.empty()) return std::string(path);
  if (slash == std::string_view::npos) return home;
  std::string rest = withoutTrailingSlashes(path.substr(slash));
  if (rest == "/") return home;
  // A home of "/" is left out, or "~/x" would become "//x".
  return home == "/" ? rest : home + rest;
}

std::string abbreviatingWithTilde(std::string_view path, std::string_view home) {
  std::string folder = withoutTrailingSlashes(home);
  if (folder.empty() || folder == "/") return std::string(path);
  if (path == folder) return "~";
  // The slash must follow at once, or a home of "/home/ann" would also match "/home/anna".
  if (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/')
    return "~" + std::string(path.substr(folder.size()));
  return std::string(path);
}

std::string abbreviatingWithTilde(std::string_view path) { return abbreviatingWithTilde(path, homeDirectory()); }

}  // namespace vesk::path
