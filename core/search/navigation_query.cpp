#include "search/navigation_query.hpp"

#include "foundation/path_text.hpp"

namespace vesk {

std::optional<std::string> NavigationQuery::parentQuery() const {
  if (directory == "/") return std::nullopt;
  if (typedDirectory == "~/") {
    // Written out in full: the folder above the home folder has no tilde form. A parent
    // that already ends in "/" (the root, for a home folder such as /root) gets no second one.
    std::string parent = path::deletingLastPathComponent(directory);
    if (!parent.ends_with('/')) parent.push_back('/');
    return parent;
  }
  std::string_view folder(typedDirectory);
  folder.remove_suffix(1);
  const auto slash = folder.rfind('/');
  if (slash == std::string_view::npos) return std::string("/");
  return std::string(folder.substr(0, slash + 1));
}

}  // namespace vesk
