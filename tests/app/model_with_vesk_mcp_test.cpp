// The model and a real vesk-mcp process change the shared files at the same time, with
// real timers and real folder events: afterwards the files and the model hold every change.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "model/app_model.hpp"
#include "platform/qt/qt_folder_watcher.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using nlohmann::json;

using testing::runUntil;

// Builds one JSON-RPC request on a single line. dump() without an indent adds no line breaks and
// escapes those inside strings, so the final newline alone ends the message.
std::string toolCall(int id, const std::string& tool, const json& arguments) {
  return json{{"jsonrpc", "2.0"},
              {"id", id},
              {"method", "tools/call"},
              {"params", {{"name", tool}, {"arguments", arguments}}}}
             .dump() +
         "\n";
}

template <class T>
std::vector<std::string> names(const std::vector<T>& records) {
  std::vector<std::string> out;
  for (const auto& record : records) out.push_back(record.name);
  return out;
}

// Flattens all collections, so a snippet counts as present whichever collection holds it.
std::vector<std::string> snippetNames(const std::vector<SnippetCollection>& collections) {
  std::vector<std::string> out;
  for (const auto& collection : collections)
    for (const auto& snippet : collection.snippets) out.push_back(snippet.name);
  return out;
}

// Compares whole names, so "Agent snippet 1" is not satisfied by "Agent snippet 10".
bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(ModelWithVeskMcp, NeitherProgramLosesAChange) {
  testing::TempFolder folder;
  QtScheduler scheduler;
  QtFolderWatcher watcher;
  testing::FixedInputTrust trust;
  // Declared after the folder, scheduler, watcher and trust it is given, so it is destroyed before
  // them.
  AppModel model(AppModelServices{folder.path(), scheduler, watcher, trust});
  ASSERT_TRUE(model.isWatchingDataFolder());
  // A copy of the id, since the list may be replaced by a reload while the test runs.
  std::string starter = model.snippetCollections->front().id;

  QProcess server;
  auto environment = QProcessEnvironment::systemEnvironment();
  // Points the server at the model's own folder, so both programs work on the same files. It must
  // be set before start().
  environment.insert("VESK_DATA_DIR", QString::fromStdString(folder.path().string()));
  server.setProcessEnvironment(environment);
  server.start(VESK_MCP_BINARY, {});
  ASSERT_TRUE(server.waitForStarted());
  int replies = 0;
  std::string output;
  QObject::connect(&server, &QProcess::readyReadStandardOutput, [&] {
    output += server.readAllStandardOutput().toStdString();
    // One read may end in the middle of a reply, so the newlines of the whole output are counted
    // again each time; a partial line counts once its end arrives.
    replies = static_cast<int>(std::count(output.begin(), output.end(), '\n'));
  });

  constexpr int kEach = 25;
  std::vector<std::string> requests;
  for (int i = 0; i < kEach; ++i) {
    json spec = {{"name", "Agent workflow " + std::to_string(i)},
                 {"nodes", {{{"id", "k"}, {"type", "keyword"}, {"keyword", "aw" + std::to_string(i)}}}},
                 {"connections", json::array()}};
    // The two requests of each round get distinct ids: round 3 uses 6 and 7.
    requests.push_back(toolCall(2 * i, "create_workflow", {{"workflow", spec}}));
    requests.push_back(toolCall(
        2 * i + 1, "create_snippet",
        {{"name", "Agent snippet " + std::to_string(i)}, {"keyword", "as" + std::to_string(i)}, {"content", "text"}}));
  }

  // The model's edits come first and fast, the agent's requests slower and for longer: the
  // model's debounced save then falls while vesk-mcp is still writing, and the folder never
  // rests long enough for a reload before it.
  int sent = 0;
  int edits = 0;
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    // One request goes out every third tick, about 45 ms apart, so the 50 requests take 150 ticks
    // while the 25 edits are done after 25.
    if (sent < static_cast<int>(requests.size()) && ticks % 3 == 0) server.write(requests[sent++].c_str());
    if (edits < kEach) {
      int i = edits++;
      // Even numbers add a workflow and odd ones a snippet, giving 13 workflows and 12 snippets,
      // so both shared files are contested.
      if (i % 2 == 0) {
        Workflow mine;
        mine.id = "USER-" + std::to_string(i);
        mine.name = "User workflow " + std::to_string(i);
        model.workflows.modify([&](std::vector<Workflow>& list) { list.push_back(mine); });
      } else {
        model.updateCollection(starter, [&](SnippetCollection& c) {
          Snippet snippet;
          snippet.name = "User snippet " + std::to_string(i);
          c.snippets.push_back(snippet);
        });
      }
    }
  });
  tick.start(15);

  // The timer, the process output and the folder events all need a running event loop, which this
  // wait provides.
  ASSERT_TRUE(runUntil([&] { return replies == 2 * kEach && edits == kEach; }, 60'000)) << replies << " replies";
  tick.stop();
  // A failed call is also answered with a line and counted above, so errors have to be looked for
  // separately.
  EXPECT_EQ(output.find("\"isError\":true"), std::string::npos) << output;

  auto everything = [&] {
    auto workflows = names(model.workflows.get());
    auto snippets = snippetNames(model.snippetCollections.get());
    for (int i = 0; i < kEach; ++i) {
      if (!contains(workflows, "Agent workflow " + std::to_string(i))) return false;
      if (!contains(snippets, "Agent snippet " + std::to_string(i))) return false;
      // Mirrors the even and odd split of the edits above.
      if (i % 2 == 0 ? !contains(workflows, "User workflow " + std::to_string(i))
                     : !contains(snippets, "User snippet " + std::to_string(i)))
        return false;
    }
    return true;
  };
  auto filesMatch = [&] {
    // load() gives an optional, and an empty one never equals a list, so a file that could not be
    // read counts as a mismatch and is tried again.
    auto workflows = JSONFileStore<std::vector<Workflow>>("workflows.json", folder.path()).load();
    auto snippets = JSONFileStore<std::vector<SnippetCollection>>("snippets.json", folder.path()).load();
    return workflows == model.workflows.get() && snippets == model.snippetCollections.get();
  };
  // Debounced saves and reloads may still be under way after the last reply, so both conditions
  // are polled until they hold in the same pass.
  EXPECT_TRUE(runUntil([&] { return everything() && filesMatch(); }, 10'000))
      << "model: " << names(model.workflows.get()).size() << " workflows, "
      << snippetNames(model.snippetCollections.get()).size() << " snippets";

  // The server sees the end of its input and is expected to exit by itself within 10 s.
  server.closeWriteChannel();
  EXPECT_TRUE(server.waitForFinished(10'000));
}

}  // namespace
}  // namespace vesk
