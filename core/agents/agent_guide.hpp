#pragma once
// The Markdown guide that agents read before they use the tools: the review rules, the
// workflow spec with an example, every node type, how data flows, scripts, testing and
// snippets.
#include <filesystem>
#include <string>

namespace vesk::AgentGuide {

// The whole guide. `dataFolder` is the data folder in use: the guide names the folder that
// workflow scripts run in below it, with the home folder written as "~".
std::string text(const std::filesystem::path& dataFolder);

}  // namespace vesk::AgentGuide
