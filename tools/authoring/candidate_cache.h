#pragma once
// The candidates each game of make-levels gave, kept on disk between runs.
// Playing the games is nearly all of the tool's time, and what a game gives
// depends only on the seed, the game's number, the search settings and the
// way candidates are found; those name the cache's folder, so a longer run
// or a new selection replays no game already played. Each game is one small
// file written atomically: a run stopped at any moment leaves whole games.

#include <optional>
#include <string>
#include <vector>

namespace authoring {

struct CachedCandidate {
  char source = 'G';  // G the game's own position, B after a blunder, E before a mate
  int ply = 0;
  std::string record;  // the board as a level record, the mating side as side 1
};

class CandidateCache {
 public:
  // `folder` empty: nothing is kept. Otherwise the games go to the subfolder
  // `settings` (created when missing).
  CandidateCache(const std::string& folder, const std::string& settings);

  // The game's candidates when it was played before; nothing when it was
  // not, or when its file does not read.
  std::optional<std::vector<CachedCandidate>> Load(int game) const;
  // Throws std::runtime_error when the file cannot be written.
  void Store(int game, const std::vector<CachedCandidate>& candidates) const;

 private:
  std::string Path(int game) const;
  std::string folder_;
};

}  // namespace authoring
