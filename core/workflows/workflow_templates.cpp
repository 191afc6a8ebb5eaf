#include "workflows/workflow_templates.hpp"

#include "search/key_combo.hpp"

namespace vesk::WorkflowTemplate {
namespace {

Workflow emptyWorkflow(std::string id, std::string name, std::string summary) {
  return Workflow{std::move(id), std::move(name), std::move(summary), true, {}, {}, {}, false, false};
}

}  // namespace

const char* const kDownloadListScript = R"JS(// Lists the newest files in ~/Downloads that match the query.
function run(argv) {
  const query = (argv[0] || '').toLowerCase();
  const fm = $.NSFileManager.defaultManager;
  const dir = ObjC.unwrap($.NSHomeDirectory()) + '/Downloads';
  const names = ObjC.deepUnwrap(fm.contentsOfDirectoryAtPathError(dir, null)) || [];
  const files = names
    .filter(n => !n.startsWith('.') && n.toLowerCase().includes(query))
    .map(n => {
      const path = dir + '/' + n;
      const attrs = ObjC.deepUnwrap(fm.attributesOfItemAtPathError(path, null)) || {};
      const date = attrs.NSFileModificationDate;
      return {name: n, path: path, time: date ? date.getTime() : 0};
    })
    .sort((a, b) => b.time - a.time)
    .slice(0, 20);
  return JSON.stringify({items: files.map(f => ({
    title: f.name, subtitle: f.path, arg: f.path,
    icon: {type: 'fileicon', path: f.path}
  }))});
})JS";

Workflow copyUUID() {
  Workflow workflow = emptyWorkflow("example-uuid", "Copy a UUID", "Generate a UUID and copy it");
  auto keyword = workflow.addNode(
      NodeKind::Keyword{"uuid", "Copy a new UUID", "Generates a UUID and copies it", ArgumentRequirement::none}, {60, 80});
  auto script = workflow.addNode(NodeKind::RunScript{ScriptLanguage::zsh, "uuidgen | tr -d '\\n'"}, {330, 80});
  auto copy = workflow.addNode(NodeKind::CopyToClipboard{"{query}", false}, {600, 40});
  auto notify = workflow.addNode(NodeKind::Notification{"UUID copied", "{query}"}, {600, 140});
  workflow.connect(keyword.id, "out", script.id, ConnectionModifier::none);
  workflow.connect(script.id, "out", copy.id, ConnectionModifier::none);
  workflow.connect(script.id, "out", notify.id, ConnectionModifier::none);
  return workflow;
}

Workflow githubRepository() {
  Workflow workflow = emptyWorkflow("example-github", "GitHub Repository", "Open a GitHub repository by owner/name");
  auto keyword = workflow.addNode(NodeKind::Keyword{"repo", "Open GitHub repository",
                                                    "owner/name \u2014 hold " +
                                                        modifiersDisplayString(KeyCombo::Modifiers::command) +
                                                        " to open its issues",
                                                    ArgumentRequirement::required},
                                  {60, 100});
  auto page = workflow.addNode(NodeKind::OpenURL{"https://github.com/{query}"}, {340, 40});
  auto issues = workflow.addNode(NodeKind::OpenURL{"https://github.com/{query}/issues"}, {340, 170});
  workflow.connect(keyword.id, "out", page.id, ConnectionModifier::none);
  workflow.connect(keyword.id, "out", issues.id, ConnectionModifier::command);
  return workflow;
}

Workflow openInVSCode() {
  Workflow workflow = emptyWorkflow("example-vscode", "Open in VS Code", "Open a folder or file in Visual Studio Code");
  auto keyword = workflow.addNode(
      NodeKind::Keyword{"code", "Open in VS Code", "Path to a folder or file", ArgumentRequirement::required}, {60, 80});
  auto open = workflow.addNode(NodeKind::OpenFile{"{query}", "com.microsoft.VSCode"}, {340, 80});
  workflow.connect(keyword.id, "out", open.id, ConnectionModifier::none);
  return workflow;
}

Workflow recentDownloads() {
  Workflow workflow = emptyWorkflow("example-downloads", "Recent Downloads", "Browse the newest files in Downloads");
  auto filter = workflow.addNode(NodeKind::ScriptFilter{"dl", "Recent Downloads", ScriptLanguage::javaScript,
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
