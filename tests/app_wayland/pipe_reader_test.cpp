// Reading another program's answer from a pipe on the event loop: an empty answer that came in
// time is an answer; a pipe that ends without a byte, seen only after the deadline because the
// loop was busy, is no answer, whichever of the end and the deadline the loop takes first. A
// bridge to X11 closes the pipe so when the owner it asked never answers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <chrono>
#include <optional>
#include <string>

#include "platform/wayland/pipe_reader.hpp"
#include "support/event_loop.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;
using wayland::PipeReader;

class PipeReaderTest : public ::testing::Test {
 protected:
  int argc = 1;
  char name[17] = "pipe_reader_test";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
  QObject readers;
};

TEST_F(PipeReaderTest, AnEndWithoutAByteIsAnAnswerOnlyBeforeTheDeadline) {
  struct Case {
    const char* what;
    std::string written;
    bool loopLate;  // the loop busy past the deadline before it looks at the pipe
    std::optional<std::string> read;
  };
  for (const Case& test :
       {Case{"empty, in time", "", false, std::string()}, Case{"text, in time", "copy", false, std::string("copy")},
        Case{"empty, seen late", "", true, std::nullopt}}) {
    SCOPED_TRACE(test.what);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    bool done = false;
    std::optional<std::string> read;
    PipeReader::start(ends[0], 1024, PipeReader::Clock::now() + 200ms, 200ms, readers,
                      [&](std::optional<std::string> bytes) {
                        done = true;
                        read = std::move(bytes);
                      });
    ASSERT_EQ(::write(ends[1], test.written.data(), test.written.size()), static_cast<ssize_t>(test.written.size()));
    ::close(ends[1]);
    if (test.loopLate) QThread::msleep(400);
    ASSERT_TRUE(runUntil([&] { return done; }, 5000));
    EXPECT_EQ(read, test.read);
  }
}

}  // namespace
}  // namespace vesk::testing
