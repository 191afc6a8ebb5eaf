#pragma once
// The application's short version, as the build names it ("1.0"), and the licence it is
// published under, as an SPDX identifier ("GPL-3.0-or-later"). Any thread.
#include <string>

namespace vesk {

std::string appVersion();
std::string appLicense();

}  // namespace vesk
