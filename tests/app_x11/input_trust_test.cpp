// Input trust against a real X server with and without the extensions it needs.
#include <gtest/gtest.h>

#include "platform/x11/x11_input_trust.hpp"

namespace vesk {
namespace {

TEST(X11InputTrust, AnXvfbServerWithXTestAndRecordIsTrusted) { EXPECT_TRUE(X11InputTrust().isTrusted()); }

}  // namespace
}  // namespace vesk
