#pragma once
// Where the agent tools read workflows and snippet collections and change them in one step.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/snippet.hpp"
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
  // body throws, nothing is kept and the error goes on to the caller.
  template <class F>
  auto modify(F&& body) -> std::invoke_result_t<F&, std::vector<Workflow>&, std::vector<SnippetCollection>&> {
    using R = std::invoke_result_t<F&, std::vector<Workflow>&, std::vector<SnippetCollection>&>;
    if constexpr (std::is_void_v<R>) {
      modifyLists([&](auto& workflows, auto& snippets) { body(workflows, snippets); });
    } else {
      std::optional<R> result;
      modifyLists([&](auto& workflows, auto& snippets) { result.emplace(body(workflows, snippets)); });
      return std::move(*result);
    }
  }

  // The folder a workflow's scripts run in, made on demand. Throws AgentStoreError for an id
  // that is not a single safe folder name, or when the folder cannot be made.
  virtual std::filesystem::path workflowDirectory(const std::string& workflowID) = 0;

  // The data folder the store works in (for the in-memory store, the temporary folder).
  virtual std::filesystem::path dataFolder() const = 0;

 protected:
  virtual void modifyLists(const Body& body) = 0;
};

}  // namespace vesk
