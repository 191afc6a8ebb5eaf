#include "app/qt_arguments.hpp"

namespace vesk {

std::vector<std::string> qtArgumentsFor(const std::string& program, const std::optional<std::string>& userPlatform,
                                        const SessionEnvironment& environment) {
  std::vector<std::string> arguments{program};
  const std::optional<std::string> platform = userPlatform ? userPlatform : platformToAskFor(environment, userPlatform);
  if (platform) arguments.insert(arguments.end(), {"-platform", *platform});
  return arguments;
}

}  // namespace vesk
