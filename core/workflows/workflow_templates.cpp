/*
 * Builds the example workflows in code and holds the shell script one of them runs. Each builder
 * starts from emptyWorkflow, adds nodes with their positions and connects them by the ids that
 * addNode gave, so a node must be added before it is connected. The start node supplies {query},
 * which the fields of later nodes take up.
 */
#include "workflows/workflow_templates.hpp"

#include "foundation/key_combo.hpp"

namespace vesk::WorkflowTemplate {
namespace {

// The initialisers are positional, so they must keep to the order Workflow expects.
Workflow emptyWorkflow(std::string id, std::string name, std::string summary) {
  return Workflow{std::move(id), std::move(name), std::move(summary), true, {}, {}, {}, false, false};
}

}  // namespace

// A bash script. find writes "time path" records ended by NUL and sort puts the newest first;
// cutting up to the first space keeps spaces in the path, so "17.5 /d/a b.txt" gives "/d/a b.txt".
// Names are filtered before they are counted, so the limit is 20 matches, not 20 files looked at.
// The quoted $query matches literally, even with a * in it. quoted() must double backslashes
// first, or it would double those it adds for quotes, tabs and line feeds. Setting IFS to a comma
// joins the items.
const char* const kDownloadListScript = R"SH(# Lists the newest files in ~/Downloads whose names contain the query.
query=${1,,}
quoted() {
  local s=${1//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//$'\t'/\\t}
  printf '"%s"' "${s//$'\n'/\\n}"
}
items=()
while IFS= read -r -d '' entry && ((${#items[@]} < 20)); do
  path=${entry#* }
  name=${path##*/}
  [[ ${name,,} == *"$query"* ]] || continue
  items+=("{\"title\":$(quoted "$name"),\"subtitle\":$(quoted "$path"),\"arg\":$(quoted "$path"),\"icon\":{\"type\":\"fileicon\",\"path\":$(quoted "$path")}}")
done < <(find "$HOME/Downloads" -mindepth 1 -maxdepth 1 ! -name '.*' -printf '%T@ %p\0' 2>/dev/null | sort -zrn)
IFS=,
printf '{"items":[%s]}' "${items[*]}")SH";

Workflow copyUUID() {
  Workflow workflow = emptyWorkflow("example-uuid", "Copy a UUID", "Generate a UUID and copy it");
  auto keyword = workflow.addNode(
      NodeKind::Keyword{"uuid", "Copy a new UUID", "Generates a UUID and copies it", ArgumentRequirement::none},
      {60, 80});
  // tr drops the line feed uuidgen prints; the doubled backslash leaves a single one in the
  // script. The output becomes {query} for both nodes that follow.
  auto script = workflow.addNode(NodeKind::RunScript{ScriptLanguage::bash, "uuidgen | tr -d '\\n'"}, {330, 80});
  auto copy = workflow.addNode(NodeKind::CopyToClipboard{"{query}", false}, {600, 40});
  auto notify = workflow.addNode(NodeKind::Notification{"UUID copied", "{query}"}, {600, 140});
  workflow.connect(keyword.id, "out", script.id, ConnectionModifier::none);
  workflow.connect(script.id, "out", copy.id, ConnectionModifier::none);
  workflow.connect(script.id, "out", notify.id, ConnectionModifier::none);
  return workflow;
}

Workflow githubRepository() {
  Workflow workflow = emptyWorkflow("example-github", "GitHub Repository", "Open a GitHub repository by owner/name");
  auto keyword = workflow.addNode(
      NodeKind::Keyword{
          "repo", "Open GitHub repository",
          "owner/name \u2014 hold " + modifiersDisplayString(KeyCombo::Modifiers::command) + " to open its issues",
          ArgumentRequirement::required},
      {60, 100});
  auto page = workflow.addNode(NodeKind::OpenURL{"https://github.com/{query}"}, {340, 40});
  auto issues = workflow.addNode(NodeKind::OpenURL{"https://github.com/{query}/issues"}, {340, 170});
  workflow.connect(keyword.id, "out", page.id, ConnectionModifier::none);
  // Both connections leave the same port; the modifier held at the start decides which one is
  // followed.
  workflow.connect(keyword.id, "out", issues.id, ConnectionModifier::command);
  return workflow;
}

Workflow openInVSCode() {
  Workflow workflow = emptyWorkflow("example-vscode", "Open in VS Code", "Open a folder or file in Visual Studio Code");
  auto keyword = workflow.addNode(
      NodeKind::Keyword{"code", "Open in VS Code", "Path to a folder or file", ArgumentRequirement::required},
      {60, 80});
  auto open = workflow.addNode(NodeKind::OpenFile{"{query}", "code.desktop"}, {340, 80});
  workflow.connect(keyword.id, "out", open.id, ConnectionModifier::none);
  return workflow;
}

Workflow recentDownloads() {
  Workflow workflow = emptyWorkflow("example-downloads", "Recent Downloads", "Browse the newest files in Downloads");
  // The arg the script prints for an item is the file's full path, which both action nodes take as
  // {query}.
  auto filter = workflow.addNode(NodeKind::ScriptFilter{"dl", "Recent Downloads", ScriptLanguage::bash,
                                                        kDownloadListScript, ArgumentRequirement::optional},
                                 {60, 100});
  auto open = workflow.addNode(NodeKind::OpenFile{"{query}", ""}, {340, 40});
  auto reveal = workflow.addNode(NodeKind::RevealInFinder{"{query}"}, {340, 170});
  workflow.connect(filter.id, "out", open.id, ConnectionModifier::none);
  workflow.connect(filter.id, "out", reveal.id, ConnectionModifier::command);
  return workflow;
}

std::vector<Workflow> all() { return {copyUUID(), githubRepository(), openInVSCode(), recentDownloads()}; }

}  // namespace vesk::WorkflowTemplate
