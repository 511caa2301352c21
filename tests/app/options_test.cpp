/*
 * Checks how a command line becomes an Options value and how the default data folder is chosen
 * from the environment. The parser is tried on accepted lines, then on a table of refused ones
 * whose error text must contain a given phrase. The last test changes the process's own
 * environment, so it saves the variables first and puts them back at the end.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, AcceptsEveryOptionOnceInAnyOrder) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--data-dir", "d", "--script", "s.txt", "--headless", "--assets", "a"}, o, error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.assetsDir, "a");
  // The same object is parsed into again, so an empty command line must reset headless and script
  // rather than leave the earlier values.
  ASSERT_TRUE(ParseOptions({}, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.script.empty());
  ASSERT_TRUE(ParseOptions({"--script", "watch.txt"}, o, error));  // a person watches it in the window
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.editor);
  ASSERT_TRUE(ParseOptions({"--editor", "--headless", "--script", "e.txt"}, o, error)) << error;
  EXPECT_TRUE(o.editor);
}

TEST(Options, RefusesBadCommandLinesWithAMessageNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // An option's name is not taken as the value of the one before it, so "--script --headless"
  // lacks a value. The doubled --headless comes with a script, which leaves the repetition as its
  // only fault.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
      {{"script.txt"}, "unknown argument \"script.txt\""},
      {{"--script"}, "--script needs a value"},
      {{"--script", "--headless"}, "--script needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a value"},
      {{"--assets", "a", "--assets", "b"}, "--assets given twice"},
      {{"--headless", "--headless", "--script", "s"}, "--headless given twice"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--editor", "--editor"}, "--editor given twice"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Options, TheDataFolderFollowsTheUsualVariables) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because a later setenv or unsetenv may invalidate what getenv returned; from here on
  // the pointers serve only to tell whether a variable was set.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(DefaultDataDir(), "/x/data/chess-puzzles");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(DefaultDataDir(), "/home/p/.local/share/chess-puzzles");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(DefaultDataDir(), "");
  // A variable that was absent at the start is already unset by now and stays so.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace app
