/*
 * Checks that candidates stored for a game come back from disk, and that a file which is not
 * complete and well formed counts as no result. Load has three outcomes to keep apart: nothing
 * stored, an empty list, and a list of candidates. The files lie in a temporary folder, under a
 * subfolder named after the settings.
 */
#include "tools/authoring/candidate_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using authoring::CachedCandidate;
using authoring::CandidateCache;

class CandidateCacheTest : public testing::Test {
 protected:
  // Named by process: other builds may run this test at the same time.
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("candidate-cache-" + std::to_string(::getpid()));
  // Runs after a failed test too, so neither test finds files left by the other.
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(CandidateCacheTest, GivesBackWhatAGameGaveAndNothingForAGameNotPlayed) {
  const CandidateCache cache(folder.string(), "settings-a");
  EXPECT_FALSE(cache.Load(7));
  cache.Store(7, {{'B', 41, "0-3-0-5;1-3-7-5;"}, {'E', 3, "0-4-0-5;1-4-7-5;1-0-6-3;"}});
  cache.Store(8, {});
  const auto seven = cache.Load(7);
  ASSERT_TRUE(seven);
  ASSERT_EQ(seven->size(), 2u);
  EXPECT_EQ((*seven)[0].source, 'B');
  EXPECT_EQ((*seven)[0].ply, 41);
  EXPECT_EQ((*seven)[1].record, "0-4-0-5;1-4-7-5;1-0-6-3;");
  // A game that gave nothing was played all the same.
  const auto eight = cache.Load(8);
  ASSERT_TRUE(eight);
  EXPECT_TRUE(eight->empty());
  // Other settings are another cache.
  EXPECT_FALSE(CandidateCache(folder.string(), "settings-b").Load(7));
  // No folder, no cache.
  const CandidateCache none("", "settings-a");
  none.Store(9, {{'G', 1, "0-3-0-5;1-3-7-5;"}});
  EXPECT_FALSE(none.Load(7));
}

TEST_F(CandidateCacheTest, AFileCutShortOrMangledIsPlayedAgain) {
  const CandidateCache cache(folder.string(), "settings");
  // In turn: two candidates announced but one present, no final line break, a ply that is no
  // number, a two-letter source, a missing record, an empty file, and a count that is no number.
  for (const char* text : {"candidates 2\nB 41 0-3-0-5;1-3-7-5;\n", "candidates 1\nB 41 0-3-0-5;1-3-7-5;",
                           "candidates 1\nB forty 0-3-0-5;1-3-7-5;\n", "candidates 1\nBB 41 0-3-0-5;\n",
                           "candidates 1\nB 41\n", "", "candidates x\n"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Load; each pass replaces the previous text.
    std::ofstream(folder / "settings" / "game-3.txt", std::ios::binary) << text;
    EXPECT_FALSE(cache.Load(3)) << text;
  }
}

}  // namespace
