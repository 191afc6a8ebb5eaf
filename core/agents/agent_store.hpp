#pragma once
// Where the agent tools read workflows and snippet collections and change them in one step.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/snippet.hpp"
#include "foundation/key_combo.hpp"
#include "workflows/workflow.hpp"

namespace vesk {

// A store that could not read or save its data; the message is a plain sentence.
class AgentStoreError : public std::runtime_error {
 public:
  explicit AgentStoreError(const std::string& message) : std::runtime_error(message) {}
};

struct AgentData {
  std::vector<Workflow> workflows;
  std::vector<SnippetCollection> snippets;
};

class AgentStore {
 public:
  using Body = std::function<void(std::vector<Workflow>&, std::vector<SnippetCollection>&)>;

  virtual ~AgentStore() = default;

  // The current workflows and snippet collections. Throws AgentStoreError when a file
  // exists but cannot be read.
  virtual AgentData load() = 0;

  // Runs `body` on copies of both lists and keeps what it changed, all or nothing: when the
  // body throws, nothing is kept and the error goes on to the caller. Within a batch the body
  // may be run on the batch's lists themselves, so a body makes its checks before its changes.
  template <class F>
  auto modify(F&& body) -> std::invoke_result_t<F&, std::vector<Workflow>&, std::vector<SnippetCollection>&> {
    using R = std::invoke_result_t<F&, std::vector<Workflow>&, std::vector<SnippetCollection>&>;
    if constexpr (std::is_void_v<R>) {
      modifyLists([&](auto& workflows, auto& snippets) { body(workflows, snippets); });
      ++modifications_;
    } else {
      std::optional<R> result;
      modifyLists([&](auto& workflows, auto& snippets) { result.emplace(body(workflows, snippets)); });
      ++modifications_;
      return std::move(*result);
    }
  }

  // How many bodies modify() has kept so far: two counts tell whether calls between them
  // changed anything.
  std::uint64_t modifications() const { return modifications_; }

  // A batch lets a store read once before the first change, keep every change of modify()
  // in memory (load() answers from it) and write once at endBatch(). A store may do without.
  virtual void beginBatch() {}
  // Writes what the batch changed and ends it. Throws AgentStoreError when the write fails:
  // then nothing of the batch was kept.
  virtual void endBatch() {}

  // The folder a workflow's scripts run in, made on demand. Throws AgentStoreError for an id
  // that is not a single safe folder name, or when the folder cannot be made.
  virtual std::filesystem::path workflowDirectory(const std::string& workflowID) = 0;

  // The data folder the store works in (for the in-memory store, the temporary folder).
  virtual std::filesystem::path dataFolder() const = 0;

  // The launcher's own shortcut as its settings name it now (their default where they name
  // none): a workflow's hotkey that is the same press would never start the workflow.
  virtual KeyCombo launcherShortcut() const = 0;

 protected:
  virtual void modifyLists(const Body& body) = 0;

 private:
  std::uint64_t modifications_ = 0;
};

}  // namespace vesk
