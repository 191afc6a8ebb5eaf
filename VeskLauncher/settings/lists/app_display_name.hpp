#pragma once
// The name a list row shows for an application: its entry's name with every ".app" taken
// out, or the bundle id itself when no entry has it. Pure; any thread.
#include <optional>
#include <string>

#include "platform/app_catalog.hpp"

namespace vesk {

std::string appDisplayName(const std::string& bundleID, const std::optional<CatalogApplication>& application);

}  // namespace vesk
