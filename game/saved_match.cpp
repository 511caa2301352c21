/*
 * Turns a match into lines of text and back. The writer puts out a header, a "key value" line for
 * each field, piece, turn and position, then "end". The reader checks that frame first, passes the
 * lines inside it one by one to ReadField, then asks WholeMatchProblem for faults that no single
 * line can show. Keys and the order of numbers are spelled out separately on the two sides, so
 * they must change together.
 */
#include "game/saved_match.h"

#include <charconv>
#include <optional>
#include <set>

#include "base/split_text.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

constexpr std::string_view kHeader = "chess match 1";

// The whole text must be one decimal number: from_chars skips no blanks and takes no plus sign, so
// " 5", "+5" and "5x" fail, as does a value too big for int. `out` may already be changed when the
// range check fails.
bool Number(std::string_view text, int low, int high, int& out) {
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && failure == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

std::string Join(std::initializer_list<int> numbers) {
  std::string text;
  for (int n : numbers) text += ' ' + std::to_string(n);
  return text;
}

// Reads one field into `m`; what the field should have held when it
// cannot be read.
std::optional<std::string> ReadField(std::string_view key, std::string_view value, SavedMatch& m) {
  const std::vector<std::string_view> f = SplitText(value, ' ');
  // Seven slots fit the longest field, a turn; a field with more numbers needs a larger array, as
  // the lambda does not check the bound.
  int n[7] = {};
  auto numbers = [&](std::initializer_list<std::pair<int, int>> ranges) {
    if (f.size() != ranges.size()) return false;
    std::size_t k = 0;
    for (const auto& [low, high] : ranges) {
      if (!Number(f[k], low, high, n[k])) return false;
      ++k;
    }
    return true;
  };
  if (key == "mode") {
    if (!numbers({{0, 2}})) return "a mode 0 ... 2";
    m.mode = static_cast<GameMode>(n[0]);
  } else if (key == "difficulty") {
    if (!numbers({{1, 3}})) return "a difficulty 1 ... 3";
    m.difficulty = static_cast<GameDifficulty>(n[0]);
  } else if (key == "white") {
    if (!numbers({{0, 1}})) return "a colour choice 0 or 1";
    m.mineWhite = n[0] == 1;
  } else if (key == "level") {
    if (!numbers({{0, 1 << 20}})) return "a level index";
    m.level = n[0];
  } else if (key == "tomove") {
    if (!numbers({{1, 2}})) return "a side to move 1 or 2";
    m.toMove = static_cast<ChessSide>(n[0]);
  } else if (key == "time") {
    if (!numbers({{0, 1 << 30}})) return "a time in seconds";
    m.time = n[0];
  } else if (key == "takebacks") {
    if (!numbers({{0, 1 << 30}})) return "a number of takebacks";
    m.takebacks = n[0];
  } else if (key == "hinted") {
    if (!numbers({{0, 1}})) return "a hint shown 0 or 1";
    m.hinted = n[0] == 1;
  } else if (key == "wrong") {
    if (!numbers({{-1, 1 << 10}})) return "a turn index or -1";
    m.wrongTurn = n[0];
  } else if (key == "random") {
    // The state is kept as it stands, blanks included, since only the first blank of the line was
    // split off: "random 1 2 3" gives "1 2 3".
    if (value.empty()) return "a random state";
    m.random = std::string(value);
  } else if (key == "piece") {
    if (!numbers({{1, 2}, {1, 6}, {0, 7}, {0, 7}, {0, 1}})) return "a piece: side, kind, column, row, on the board";
    SavedPiece p;
    p.piece.IsWhite = static_cast<ChessSide>(n[0]);
    p.piece.Type = static_cast<ChessPieceType>(n[1]);
    p.piece.Position = BoardPoint(n[2], n[3]);
    p.onBoard = n[4] == 1;
    m.pieces.push_back(p);
  } else if (key == "turn") {
    // "turn 1 4 6 4 4 -1 1" reads as moved, from column 4 row 6 to column 4 row 4, nothing
    // captured, kind 1. The captured index is held against the number of pieces only later, as
    // piece lines may still follow.
    if (!numbers({{0, 1}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, {-1, 1 << 10}, {1, 6}})) return "a turn";
    m.turns.push_back(
        {n[0] == 1, BoardPoint(n[1], n[2]), BoardPoint(n[3], n[4]), n[5], static_cast<ChessPieceType>(n[6])});
  } else if (key == "position") {
    if (value.empty() || value.find(' ') != std::string_view::npos) return "a placement text";
    m.positions.emplace_back(value);
  } else {
    return "an unknown field";
  }
  return std::nullopt;
}

// What is missing or does not fit in a match whose fields all read; empty
// when nothing is.
std::string WholeMatchProblem(const SavedMatch& m, const std::set<std::string_view>& seen) {
  for (const char* needed : {"mode", "difficulty", "white", "level", "tomove", "time", "random"})
    if (!seen.count(needed)) return std::string("no ") + needed;
  if (m.positions.empty()) return "no position";
  // Captured records are skipped below, so they may share a square with another piece.
  std::set<std::pair<int, int>> squares;
  for (const SavedPiece& p : m.pieces)
    if (p.onBoard && !squares.insert({p.piece.Position.X(), p.piece.Position.Y()}).second)
      return "two pieces on one square";
  // The size is cast to int so that -1, nothing captured, stays below it; compared as unsigned it
  // would count as huge and be refused.
  for (const SavedTurn& t : m.turns)
    if (t.captured >= static_cast<int>(m.pieces.size())) return "a turn takes a piece that is not in the match";
  // -1 passes even with no turns. With mineWhite set, index 2 passes the parity check below and 3
  // fails; without it, the reverse.
  if (m.wrongTurn >= static_cast<int>(m.turns.size())) return "a wrong move that is not among the turns";
  // Turns alternate from the side that opened: side 1 when it plays white.
  if (m.wrongTurn >= 0 && (m.wrongTurn % 2 == 0) != m.mineWhite) return "a wrong move that is not side 1's";
  return {};
}

}  // namespace

std::string WriteSavedMatch(const SavedMatch& m) {
  std::string text(kHeader);
  text += "\nmode" + Join({static_cast<int>(m.mode)});
  text += "\ndifficulty" + Join({static_cast<int>(m.difficulty)});
  text += "\nwhite" + Join({m.mineWhite ? 1 : 0});
  text += "\nlevel" + Join({m.level});
  text += "\ntomove" + Join({static_cast<int>(m.toMove)});
  text += "\ntime" + Join({m.time});
  text += "\ntakebacks" + Join({m.takebacks});
  text += "\nhinted" + Join({m.hinted ? 1 : 0});
  text += "\nwrong" + Join({m.wrongTurn});
  text += "\nrandom " + m.random;
  // Pieces keep their order in the vector, because a turn's captured index counts along it and the
  // reader appends them in the same order.
  for (const SavedPiece& p : m.pieces)
    text += "\npiece" + Join({static_cast<int>(p.piece.IsWhite), static_cast<int>(p.piece.Type), p.piece.Position.X(),
                              p.piece.Position.Y(), p.onBoard ? 1 : 0});
  for (const SavedTurn& t : m.turns)
    text += "\nturn" + Join({t.moved ? 1 : 0, t.from.X(), t.from.Y(), t.to.X(), t.to.Y(), t.captured,
                             static_cast<int>(t.movedType)});
  for (const std::string& position : m.positions) text += "\nposition " + position;
  text += "\nend\n";
  return text;
}

bool ReadSavedMatch(std::string_view text, SavedMatch& match, std::string& error) {
  SavedMatch m;
  std::vector<std::string_view> lines = SplitText(text, '\n');
  // The newline after "end" leaves one empty last line, dropped here; a second one would make the
  // text count as cut short.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty() || lines.front() != kHeader) {
    error = "not a saved match";
    return false;
  }
  if (lines.back() != "end") {
    error = "the match is cut short";
    return false;
  }
  std::set<std::string_view> seen;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const bool repeated = key == "piece" || key == "turn" || key == "position";
    std::optional<std::string> wrong;
    if (!repeated && !seen.insert(key).second)
      wrong = "a field given twice";
    else
      wrong = ReadField(key, value, m);
    if (wrong) {
      error = "line " + std::to_string(i + 1) + ": " + *wrong;
      return false;
    }
  }
  if (std::string problem = WholeMatchProblem(m, seen); !problem.empty()) {
    error = std::move(problem);
    return false;
  }
  // Only a match that passed every check reaches the caller; on failure `match` keeps what it
  // held.
  match = std::move(m);
  return true;
}

}  // namespace game
