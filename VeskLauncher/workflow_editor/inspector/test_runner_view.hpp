#pragma once
// The node inspector's test section for the four input kinds: a query field and "Test" in a
// card, then the results. A script filter's script runs once on a worker thread with the
// query, the workflow's variables and 30 seconds; the other kinds run the whole workflow
// from the node through the executor, for real. One test at a time; a result that arrives
// after the view is gone is dropped (the script itself ends by its time-out). Main thread only.
#include <memory>
#include <vector>

#include <QWidget>

#include "workflow_editor/inspector/node_source.hpp"
#include "workflow_editor/inspector/test_runner_state.hpp"

class QLineEdit;

namespace vesk {

class InspectorCard;
class MainThreadCalls;
class SymbolIcons;
class TestButton;
class WorkflowExecutor;

class TestRunnerView final : public QWidget {
 public:
  TestRunnerView(const NodeSource& source, WorkflowExecutor& executor, SymbolIcons& symbols, QWidget* parent = nullptr);
  ~TestRunnerView() override;

  // Starts a test with the typed query; ignored while one is under way.
  void runTest();

  const TestRunnerState& state() const { return state_; }
  QLineEdit* queryField() const { return query_; }
  QWidget* testButton() const;
  InspectorCard* card() const { return card_; }
  // The texts of the result rows, top to bottom (each row's lines joined by line feeds).
  std::vector<QString> resultTexts() const;

 private:
  void finishScript(const ScriptResult& result);
  void finishRun(const WorkflowRunLog& log);
  void showState();

  const NodeSource& source_;
  WorkflowExecutor& executor_;
  std::shared_ptr<MainThreadCalls> calls_;
  TestRunnerState state_;
  InspectorCard* card_ = nullptr;
  QLineEdit* query_ = nullptr;
  TestButton* button_ = nullptr;
  std::vector<QWidget*> results_;
};

}  // namespace vesk
