/*
 * Turns the actions recorded during a dry run into report lines. The recording is done by the base
 * class while the workflow runs; actionTexts then passes each action through dryRunText, which
 * picks the wording by the action's type.
 */
#include "agents/dry_run_environment.hpp"

#include "agents/agent_tools.hpp"

namespace vesk {
namespace {

// std::visit needs an overload for every kind of action, so a newly added kind does not compile
// until it has its wording here.
struct Describe {
  std::string operator()(const RecordedAction::OpenURL& a) const { return "Open URL " + a.url; }
  std::string operator()(const RecordedAction::OpenFile& a) const {
    return "Open " + a.path + (a.appBundleID ? " with " + *a.appBundleID : "");
  }
  std::string operator()(const RecordedAction::Reveal& a) const { return "Show " + a.path + " in its folder"; }
  std::string operator()(const RecordedAction::Copy& a) const {
    return (a.paste ? "Paste " : "Copy ") + AgentTools::quoted(a.text);
  }
  std::string operator()(const RecordedAction::Notify& a) const {
    return "Notification " + AgentTools::quoted(a.title) + ": " + a.body;
  }
  std::string operator()(const RecordedAction::LargeType& a) const {
    return "Large Type " + AgentTools::quoted(a.text);
  }
};

}  // namespace

std::string dryRunText(const EnvironmentAction& action) { return std::visit(Describe{}, action); }

std::vector<std::string> DryRunEnvironment::actionTexts() const {
  std::vector<std::string> texts;
  for (const auto& action : actions()) texts.push_back(dryRunText(action));
  return texts;
}

}  // namespace vesk
