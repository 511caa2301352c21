/*
 * Turns each game's candidates into a small text file and back. The constructor settles the
 * folder, Path derives a file name from the game's number, Store writes the text and Load parses
 * it through ReadCandidates. Store and ReadCandidates must agree on the format, so a change to one
 * needs the other.
 */
#include "tools/authoring/candidate_cache.h"

#include <charconv>
#include <filesystem>

#include "base/split_text.h"
#include "platform/files.h"
#include "tools/authoring/write_file.h"

namespace authoring {

using Chess_Usercontrol::SplitText;

namespace {

// A game's file: "candidates N" on the first line, then one candidate a
// line, "SOURCE PLY RECORD". The count tells a whole file from one cut short.
bool ReadCandidates(std::string_view text, std::vector<CachedCandidate>& out) {
  // Two candidates make "candidates 2", two lines and an empty last piece: four pieces, matching
  // count + 2. A file cut inside its last line lacks the empty piece and is refused.
  const std::vector<std::string_view> lines = SplitText(text, '\n');
  constexpr std::string_view Header = "candidates ";
  if (lines.empty() || lines[0].rfind(Header, 0) != 0) return false;
  std::size_t count = 0;
  const std::string_view n = lines[0].substr(Header.size());
  if (std::from_chars(n.data(), n.data() + n.size(), count).ptr != n.data() + n.size()) return false;
  // The count's line, the candidates' lines and the empty piece after the final line break.
  if (lines.size() != count + 2 || !lines.back().empty()) return false;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::vector<std::string_view> f = SplitText(lines[i], ' ');
    if (f.size() != 3 || f[0].size() != 1 || f[2].empty()) return false;
    CachedCandidate c;
    c.source = f[0][0];
    if (std::from_chars(f[1].data(), f[1].data() + f[1].size(), c.ply).ptr != f[1].data() + f[1].size()) return false;
    c.record = std::string(f[2]);
    // A later bad line can still return false after this, so `out` counts only when the result is
    // true; Load drops it otherwise.
    out.push_back(c);
  }
  return true;
}

}  // namespace

CandidateCache::CandidateCache(const std::string& folder, const std::string& settings) {
  // An empty `folder_` is the mark of a cache switched off, which Load and Store test first.
  if (folder.empty()) return;
  folder_ = (std::filesystem::path(folder) / settings).string();
  std::filesystem::create_directories(folder_);
}

std::string CandidateCache::Path(int game) const {
  return (std::filesystem::path(folder_) / ("game-" + std::to_string(game) + ".txt")).string();
}

std::optional<std::vector<CachedCandidate>> CandidateCache::Load(int game) const {
  if (folder_.empty()) return std::nullopt;
  std::string text, error;
  std::vector<CachedCandidate> candidates;
  // A file that cannot be read and one that does not parse both count as a game not played. A
  // stored count of 0 instead gives an empty list: played, with nothing found.
  if (!platform::ReadWholeFile(Path(game), text, error) || !ReadCandidates(text, candidates)) return std::nullopt;
  return candidates;
}

// Records must be non-empty and free of spaces and line breaks, or Load will refuse the whole
// file.
void CandidateCache::Store(int game, const std::vector<CachedCandidate>& candidates) const {
  if (folder_.empty()) return;
  std::string text = "candidates " + std::to_string(candidates.size()) + "\n";
  for (const CachedCandidate& c : candidates)
    text += std::string(1, c.source) + " " + std::to_string(c.ply) + " " + c.record + "\n";
  WriteFileAtomically(Path(game), text);
}

}  // namespace authoring
