/*
 * Returns the version and licence from macros the build must define.
 */
#include "settings/window/app_version.hpp"

namespace vesk {

std::string appVersion() { return VESK_APP_VERSION; }

std::string appLicense() { return VESK_APP_LICENSE; }

}  // namespace vesk
