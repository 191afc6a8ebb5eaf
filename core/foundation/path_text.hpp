#pragma once
// Path texts handled the way the launcher shows and stores them.
#include <string>
#include <string_view>

namespace vesk::path {

// The user's home folder, without a trailing slash (unless it is "/").
std::string homeDirectory();
// The home folder of a named user, or empty when there is no such user.
std::string homeDirectoryOf(std::string_view user);

// "/a/b/" -> "b"; "/" -> "/"; "" -> "".
std::string lastPathComponent(std::string_view path);
// "/a/b" -> "/a"; "/a" -> "/"; "/" -> "/"; "a" -> "".
std::string deletingLastPathComponent(std::string_view path);
// Joins with exactly one slash between the parts.
std::string appendingPathComponent(std::string_view path, std::string_view component);
// "a.tar.gz" -> "gz"; "a" -> ""; ".profile" -> "".
std::string pathExtension(std::string_view path);
std::string deletingPathExtension(std::string_view path);

// "~" -> home, "~/x" -> home + "/x", "~user/x" -> that user's home + "/x"; an unknown user
// or any text not starting with "~" comes back unchanged.
std::string expandingTilde(std::string_view path);
// The home folder at the start of a path replaced by "~" ("/home/ann/x" -> "~/x"). A home of
// "/" or an empty one abbreviates nothing; a trailing slash on `home` does not matter.
std::string abbreviatingWithTilde(std::string_view path, std::string_view home);
std::string abbreviatingWithTilde(std::string_view path);

}  // namespace vesk::path
