#pragma once
// The application's short version, as the build names it ("1.0"). Any thread.
#include <string>

namespace vesk {

std::string appVersion();

}  // namespace vesk
