/*
 * Builds the agents pane once: setup texts derived from the helper's path, each in a copy box,
 * then the review queue and example requests. The constructor fills groups_ in display order, and
 * the make functions store the widgets that later code needs, such as the helper row and the three
 * copy boxes. After that, a published change of workflows or snippet collections renews the helper
 * check, and a click on a copy box runs copy(), which updates all three boxes together.
 */
#include "settings/panes/agents/agents_pane.hpp"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/key_combo.hpp"
#include "platform/desktop_opener.hpp"
#include "platform/text_clipboard.hpp"
#include "settings/panes/agents/agent_setup_texts.hpp"
#include "settings/panes/agents/helper_row.hpp"
#include "settings/panes/agents/review_queue_group.hpp"
#include "settings/panes/agents/selectable_label.hpp"
#include "ui/buttons.hpp"
#include "ui/copy_box.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_form.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A wrapped text that fills a card row, inset 14 at the sides and `vertical` above and below.
TokenLabel* cardText(const QString& text, QColor SettingsTokens::*colour, double size, int vertical) {
  auto* label = new TokenLabel(text, colour, kitFont(size), TokenLabel::Lines::wrapped);
  label->setContentsMargins(14, vertical, 14, vertical);
  return label;
}

QWidget* makeBuildFolderNote(SymbolIcons& symbols) {
  auto* note = new QWidget;
  note->setObjectName("buildFolderNote");
  auto* row = new QHBoxLayout(note);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(spacing::roomy);
  // Both parts are aligned to the top, so the symbol stays beside the first line when the text
  // wraps.
  row->addWidget(new SymbolView(symbols, "info.circle", 12, &SettingsTokens::fg2, QSize(14, 14)), 0, Qt::AlignTop);
  row->addWidget(new TokenLabel("This copy of Vesk Launcher runs from a build folder. Install it, so that the path "
                                "your agents start stays the same.",
                                &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped),
                 1, Qt::AlignTop);
  return note;
}

// Shortcuts are written by keyText rather than spelled out here. code("G") has to yield a key,
// since its result is dereferenced directly.
const std::string kExamples[] = {
    "Make a Vesk workflow: keyword tz plus a city shows the current time there; " + keyText(KeyCode::returnKey) +
        " copies it.",
    "Create a Vesk workflow on " +
        keyText(*KeyCode::code("G"), KeyCombo::Modifiers::command | KeyCombo::Modifiers::option) +
        " that searches the selected text on GitHub.",
    "Add Vesk snippets for my email signature (;sig) and a meeting-notes template (;mtg) that asks for the attendees.",
    "Look at my Vesk workflows and suggest improvements.",
};

}  // namespace

AgentsPane::AgentsPane(AgentsPaneServices services, QWidget* parent)
    : QWidget(parent), clipboard_(services.clipboard), helperPath_(services.helper.path) {
  setObjectName("agentsPane");
  auto* form = SettingsForm::filling(*this);

  const std::string config = mcpConfigText(helperPath_);
  groups_.push_back(makeConnectGroup(services));
  // The last argument is an output: the call stores its new copy box in code_, which copy() uses
  // later, as it does desktop_ and cursor_.
  groups_.push_back(makeClientGroup("Claude Code", "code", claudeCodeCommand(helperPath_),
                                    "Run once in a terminal. Then ask Claude Code for a Vesk workflow or snippet.",
                                    code_));
  SettingsGroup* desktop = makeClientGroup("Claude Desktop", "desktop", config,
                                           qs(claudeDesktopExplanation(services.claudeFolder.shown)), desktop_);
  desktop->addRow(makeClaudeFolderRow(services));
  groups_.push_back(desktop);
  groups_.push_back(makeClientGroup("Cursor and other MCP clients", "cursor", config,
                                    "Cursor: ~/.cursor/mcp.json. Any MCP client that can launch a local (stdio) server "
                                    "works the same way.",
                                    cursor_));
  // Adds the four groups made so far. The queue and the examples join groups_ only after this loop
  // and are added to the form one by one, so nothing is added twice.
  for (SettingsGroup* group : groups_) form->add(group);

  queue_ = new ReviewQueueGroup(services.model, services.symbols);
  form->add(queue_);
  groups_.push_back(queue_->group());
  groups_.push_back(makeExamplesGroup());
  form->add(groups_.back());

  // The helper may come or go while the pane is open (a rebuild): it is looked for again
  // whenever the pane shows the model anew.
  const auto checkHelper = [this] { helperRow_->setHelperPresent(isExecutableFile(helperPath_)); };
  followPublished(*this, services.model.workflows, checkHelper);
  followPublished(*this, services.model.snippetCollections, checkHelper);
}

SettingsGroup* AgentsPane::makeConnectGroup(const AgentsPaneServices& services) {
  auto* group = new SettingsGroup(QString("Connect an agent"), std::nullopt);
  auto* intro =
      cardText(QString::fromUtf8("Ask an AI agent such as Claude to build workflows and snippets for you \u2014 "
                                 "\u201cmake a Vesk workflow that shows the time in a city when I type tz\u201d "
                                 "\u2014 and it installs them here. Agents connect through Vesk Launcher's MCP "
                                 "helper. Everything they add stays switched off until you review and approve "
                                 "it below or in Workflows and Snippets."),
               &SettingsTokens::fg, 13, 10);
  intro->setObjectName("agentsIntroduction");
  group->addRow(intro);
  helperRow_ = new HelperRow(qs(helperPath_), services.symbols);
  group->addRow(helperRow_);
  note_ = makeBuildFolderNote(services.symbols);
  // Decided once, while building: the note is shown only for a helper that does not count as
  // installed. The helper's presence, in contrast, is checked again later.
  note_->setVisible(!isInstalledPath(helperPath_, services.helper.installedFolder));
  group->addRow(note_);
  return group;
}

// Makes one client's group: a copy box with the text, and the explanation under it. `id` names the
// box to copy(), so it has to be one of "code", "desktop" and "cursor"; any other would mark no
// box as copied.
SettingsGroup* AgentsPane::makeClientGroup(const QString& title, const std::string& id, const std::string& text,
                                           const QString& explanation, CopyBox*& box) {
  auto* group = new SettingsGroup(title, std::nullopt);
  auto* block = new QWidget;
  block->setObjectName("clientBlock");
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(14, 10, 14, 10);
  column->setSpacing(spacing::regular);
  // `id` and `text` are references, some to the caller's temporaries, so the handler that outlives
  // this call needs copies of its own.
  box = new CopyBox(qs(text), [this, id, text] { copy(id, text); });
  box->setObjectName(qs(id) + "CopyBox");
  column->addWidget(box);
  auto* words =
      new TokenLabel(explanation, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  words->setObjectName("clientExplanation");
  column->addWidget(words);
  group->addRow(block);
  return group;
}

// Shows the folder as it is; a missing folder is not made, and the desktop says it is missing.
SettingsRow* AgentsPane::makeClaudeFolderRow(const AgentsPaneServices& services) {
  auto* row = new SettingsRow("Claude's settings folder", std::nullopt);
  showFolder_ = new ControlButton("Show Claude's Config Folder");
  showFolder_->setObjectName("showClaudeFolderButton");
  // The handler outlives `services`, so it takes a copy of the folder and a reference to the
  // opener itself.
  QObject::connect(showFolder_, &QAbstractButton::clicked, this,
                   [&opener = services.opener, folder = services.claudeFolder.path] {
                     opener.open(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
                   });
  row->addTrailing(showFolder_);
  return row;
}

SettingsGroup* AgentsPane::makeExamplesGroup() {
  auto* group = new SettingsGroup(QString("Try asking"), std::nullopt);
  for (const std::string& example : kExamples) {
    auto* row = new SelectableLabel(QString::fromUtf8("\u201c%1\u201d").arg(QString::fromStdString(example)),
                                    &SettingsTokens::fg, kitFont(textSize::body), SelectableLabel::Lines::wrapped);
    row->setObjectName("exampleRequest");
    row->setContentsMargins(14, 4, 14, 4);
    // A one-line example still gets a full 44-point row; a wrapped one can grow beyond it.
    row->setMinimumHeight(44);
    group->addRow(row);
  }
  return group;
}

// A failed write goes unnoticed; the button reads "Copied" all the same.
void AgentsPane::copy(const std::string& id, const std::string& text) {
  clipboard_.replaceWithText(qs(text));
  copied_ = id;
  // All three are set, so the box copied before goes back. The id decides and not the text, as
  // "desktop" and "cursor" copy the same configuration: after "desktop" and then "cursor" only the
  // last reads as copied.
  code_->setCopied(id == "code");
  desktop_->setCopied(id == "desktop");
  cursor_->setCopied(id == "cursor");
}

// Each call makes a new, parentless pane from the captured services.
PaneFactory agentsPaneFactory(AgentsPaneServices services) {
  return [services] { return new AgentsPane(services); };
}

}  // namespace vesk
