#include "settings/window/app_version.hpp"

namespace vesk {

std::string appVersion() { return VESK_APP_VERSION; }

}  // namespace vesk
