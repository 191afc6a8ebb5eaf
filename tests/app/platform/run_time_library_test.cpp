// Libraries opened while the program runs: a function found by name, and a library or function
// that is not there reported in words rather than left as a null to call.
#include <gtest/gtest.h>

#include "platform/run_time_library.hpp"

namespace vesk {
namespace {

TEST(RunTimeLibrary, FindsFunctionsByNameAndSaysWhatIsMissing) {
  using Strlen = unsigned long (*)(const char*);
  {
    RunTimeLibrary library("libc.so.6");
    Strlen length = nullptr;
    library.find(length, "strlen");
    ASSERT_TRUE(library.complete()) << library.failure();
    EXPECT_EQ(length("four"), 4u);
    Strlen none = nullptr;
    library.find(none, "no_such_function");
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(library.complete());
    EXPECT_EQ(library.failure(), "no_such_function is missing");
  }
  RunTimeLibrary absent("libvesk-no-such-library.so.1");
  Strlen length = nullptr;
  absent.find(length, "strlen");
  EXPECT_EQ(length, nullptr);
  EXPECT_FALSE(absent.complete());
  EXPECT_NE(absent.failure().find("libvesk-no-such-library.so.1"), std::string::npos) << absent.failure();
}

}  // namespace
}  // namespace vesk
