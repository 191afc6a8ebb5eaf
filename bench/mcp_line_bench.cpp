// Throughput of vesk-mcp's request path for one long line: read from a file descriptor,
// parsed, handled and answered to /dev/null. MB/s that stays level from 1 to 100 MiB shows
// time linear in the line's length. The answered rows lift the 16 MiB line limit so that
// 100 MiB is read too; the refused row keeps it and times how fast an over-long line is
// skipped.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "agents/agent_tools.hpp"
#include "agents/line_loop.hpp"
#include "agents/mcp_server.hpp"
#include "agents/memory_agent_store.hpp"
#include "content/snippet.hpp"
#include "workflows/script_runner.hpp"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// A file holding one request line whose `field` text is `bytes` long.
class RequestFile {
 public:
  RequestFile(const std::string& tool, std::size_t bytes) {
    char path[] = "/tmp/vesk-line-bench-XXXXXX";
    fd_ = ::mkstemp(path);
    ::unlink(path);
    std::string head = tool.empty() ? R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"text":")"
                                    : R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")" + tool +
                                          R"(","arguments":{"content":")";
    std::string line = head + std::string(bytes, 'x') + (tool.empty() ? "\"}}\n" : "\"}}}\n");
    size_ = line.size();
    [[maybe_unused]] auto written = ::write(fd_, line.data(), line.size());
  }
  ~RequestFile() { ::close(fd_); }
  int rewound() const {
    ::lseek(fd_, 0, SEEK_SET);
    return fd_;
  }
  std::size_t size() const { return size_; }

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
};

void serve(benchmark::State& state, const std::string& tool, std::size_t limit) {
  RequestFile request(tool, static_cast<std::size_t>(state.range(0)) * kMiB);
  vesk::MemoryAgentStore store({}, {vesk::SnippetCollection::starter()});
  vesk::ProcessScriptRunner scripts;
  vesk::AgentTools tools(store, scripts);
  vesk::MCPServer server(tools, "bench");
  int nowhere = ::open("/dev/null", O_WRONLY);
  std::size_t answered = 0, refused = 0;
  for (auto _ : state) {
    vesk::serveLines(
        request.rewound(), nowhere,
        [&](std::string_view line) {
          ++answered;
          return server.handle(line);
        },
        [&] {
          ++refused;
          return vesk::MCPServer::lineTooLongReply(limit);
        },
        limit);
  }
  ::close(nowhere);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * request.size()));
  state.counters["answered"] = static_cast<double>(answered) / static_cast<double>(state.iterations());
  state.counters["refused"] = static_cast<double>(refused) / static_cast<double>(state.iterations());
}

void BM_PingLineAnswered(benchmark::State& state) { serve(state, "", 1024 * kMiB); }
BENCHMARK(BM_PingLineAnswered)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewSnippetLineAnswered(benchmark::State& state) { serve(state, "preview_snippet", 1024 * kMiB); }
BENCHMARK(BM_PreviewSnippetLineAnswered)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LineOverTheLimitRefused(benchmark::State& state) { serve(state, "", vesk::kMaxLineBytes); }
BENCHMARK(BM_LineOverTheLimitRefused)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
