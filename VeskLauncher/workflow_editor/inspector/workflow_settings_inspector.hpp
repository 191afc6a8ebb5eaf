#pragma once
// The side panel of the workflow editor while no node is selected: the workflow's name,
// description and enabled switch (locked while the workflow awaits review), its variables as
// "name=value" lines and the problems that stop it from working. The variables text is
// filled once when the panel is made and parsed back only from the user's edits, so merely
// showing a variable the text cannot hold (a name with a leading blank) leaves it as it is.
// Main thread only; the model outlives it.
#include <string>
#include <vector>

#include <QScrollArea>

class QPlainTextEdit;
class QVBoxLayout;

namespace vesk {

class AppModel;
class InspectorField;
class SymbolIcons;
class TokenLabel;
class VeskSwitch;

class WorkflowSettingsInspector final : public QScrollArea {
 public:
  WorkflowSettingsInspector(AppModel& model, std::string workflowID, SymbolIcons& symbols, QWidget* parent = nullptr);

  InspectorField* nameField() const { return name_; }
  InspectorField* descriptionField() const { return description_; }
  VeskSwitch* enabledSwitch() const { return enabled_; }
  QPlainTextEdit* variablesEditor() const { return variables_; }
  // The issues block, hidden when validation finds nothing, and its lines.
  QWidget* issues() const { return issues_; }
  std::vector<QString> issueTexts() const;

 private:
  void refresh();
  // The issues alone: the launcher's shortcut and the refused hotkeys change them too.
  void refreshIssues();
  void showIssues(const std::vector<std::string>& problems);

  AppModel& model_;
  std::string workflowID_;
  SymbolIcons& symbols_;
  InspectorField* name_ = nullptr;
  InspectorField* description_ = nullptr;
  VeskSwitch* enabled_ = nullptr;
  QPlainTextEdit* variables_ = nullptr;
  bool loading_ = false;
  QWidget* issues_ = nullptr;
  QVBoxLayout* issueLines_ = nullptr;
  std::vector<std::string> shownProblems_;
  std::vector<TokenLabel*> issueLabels_;
};

}  // namespace vesk
