/*
 * Checks the taking apart and joining of paths as text, and the swapping of the home folder for a
 * tilde and back. Tests that depend on HOME use a fixture that sets it and then puts it back,
 * because the environment is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/path_text.hpp"

using namespace vesk::path;

TEST(PathText, Components) {
  struct Case {
    const char* path;
    const char* last;
    const char* parent;
  } cases[] = {
      {"/a/b", "b", "/a"}, {"/a/b/", "b", "/a"}, {"/a", "a", "/"},  {"/", "/", "/"},
      {"a", "a", ""},      {"", "", ""},         {"//a", "a", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lastPathComponent(c.path), c.last) << c.path;
    EXPECT_EQ(deletingLastPathComponent(c.path), c.parent) << c.path;
  }
  EXPECT_EQ(appendingPathComponent("/a/", "b"), "/a/b");
  EXPECT_EQ(appendingPathComponent("/", "b"), "/b");
  EXPECT_EQ(pathExtension("/x/a.tar.gz"), "gz");
  EXPECT_EQ(pathExtension("/x/.profile"), "");
  EXPECT_EQ(deletingPathExtension("/x/a.txt"), "/x/a");
}

class TildeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    saved_ = home ? home : "";
    setenv("HOME", "/home/tester/", 1);
  }
  void TearDown() override { setenv("HOME", saved_.c_str(), 1); }
  std::string saved_;
};

TEST_F(TildeTest, ExpandsAndAbbreviates) {
  EXPECT_EQ(homeDirectory(), "/home/tester");
  EXPECT_EQ(expandingTilde("~"), "/home/tester");
  EXPECT_EQ(expandingTilde("~/"), "/home/tester");
  EXPECT_EQ(expandingTilde("~/Documents/x"), "/home/tester/Documents/x");
  EXPECT_EQ(expandingTilde("~root/x"), "/root/x");
  // An unknown user leaves the text unchanged.
  EXPECT_EQ(expandingTilde("~no-such-user-here/x"), "~no-such-user-here/x");
  EXPECT_EQ(expandingTilde("/etc/~"), "/etc/~");
  EXPECT_EQ(abbreviatingWithTilde("/home/tester/a"), "~/a");
  EXPECT_EQ(abbreviatingWithTilde("/home/tester"), "~");
  EXPECT_EQ(abbreviatingWithTilde("/home/testers"), "/home/testers");
}

TEST(PathText, HomeAbbreviation) {
  struct Case {
    const char* path;
    const char* home;
    const char* shown;
  };
  const Case cases[] = {
      {"/Users/ann", "/Users/ann", "~"},
      {"/Users/ann/", "/Users/ann", "~/"},
      {"/Users/ann/Desktop", "/Users/ann", "~/Desktop"},
      {"/Users/ann/Desktop", "/Users/ann/", "~/Desktop"},
      {"/Users/anna", "/Users/ann", "/Users/anna"},
      {"/etc", "/Users/ann", "/etc"},
      {"/Users/ann", "", "/Users/ann"},
      {"/etc", "/", "/etc"},
      {"/root/été", "/root", "~/été"},
  };
  // The home must match up to a component's end, so "/Users/anna" is left alone. An empty home or
  // "/" shortens nothing.
  for (const auto& c : cases) EXPECT_EQ(abbreviatingWithTilde(c.path, c.home), c.shown) << c.path;
}
