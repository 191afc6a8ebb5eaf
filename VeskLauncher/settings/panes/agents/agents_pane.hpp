#pragma once
// The AI Agents section of the settings window: how AI clients reach Vesk Launcher through
// the vesk-mcp helper, where that helper is and whether it runs, the set-up text for each
// kind of client with a button that copies it, the queue of agent-made items waiting for
// review, and requests to try. Apart from the queue it only reads. Its one state is which
// copy button was pressed last, empty in a new pane. Main thread only; every service
// outlives the pane.
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "settings/panes/agents/claude_config_folder.hpp"
#include "settings/panes/agents/helper_location.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class ControlButton;
class CopyBox;
class DesktopOpener;
class HelperRow;
class ReviewQueueGroup;
class SettingsGroup;
class SettingsRow;
class SymbolIcons;
class TextClipboard;

struct AgentsPaneServices {
  AppModel& model;
  SymbolIcons& symbols;
  TextClipboard& clipboard;
  DesktopOpener& opener;
  HelperLocation helper;            // runningHelper() in the application
  ClaudeConfigFolder claudeFolder;  // claudeConfigFolder() in the application
};

class AgentsPane final : public QWidget {
 public:
  explicit AgentsPane(AgentsPaneServices services, QWidget* parent = nullptr);

  // Connect an agent, Claude Code, Claude Desktop, Cursor and other MCP clients, Waiting for
  // review (N), Try asking.
  const std::vector<SettingsGroup*>& groups() const { return groups_; }
  HelperRow* helperRow() const { return helperRow_; }
  QWidget* buildFolderNote() const { return note_; }
  CopyBox* codeBox() const { return code_; }
  CopyBox* desktopBox() const { return desktop_; }
  CopyBox* cursorBox() const { return cursor_; }
  ControlButton* showClaudeFolderButton() const { return showFolder_; }
  // The id of the box copied last: "code", "desktop" or "cursor".
  const std::optional<std::string>& copied() const { return copied_; }

 private:
  SettingsGroup* makeConnectGroup(const AgentsPaneServices& services);
  SettingsGroup* makeClientGroup(const QString& title, const std::string& id, const std::string& text,
                                 const QString& explanation, CopyBox*& box);
  SettingsRow* makeClaudeFolderRow(const AgentsPaneServices& services);
  SettingsGroup* makeExamplesGroup();
  void copy(const std::string& id, const std::string& text);

  TextClipboard& clipboard_;
  std::string helperPath_;
  std::vector<SettingsGroup*> groups_;
  HelperRow* helperRow_ = nullptr;
  QWidget* note_ = nullptr;
  CopyBox* code_ = nullptr;
  CopyBox* desktop_ = nullptr;
  CopyBox* cursor_ = nullptr;
  ControlButton* showFolder_ = nullptr;
  ReviewQueueGroup* queue_ = nullptr;
  std::optional<std::string> copied_;
};

// What the settings window is given for the AI Agents section.
PaneFactory agentsPaneFactory(AgentsPaneServices services);

}  // namespace vesk
