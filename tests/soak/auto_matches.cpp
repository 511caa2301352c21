// Auto-played matches: a seeded player drives the game through its headless
// driver (`chess --headless --script -`), one program run per match on a
// fresh data folder, and checks the game after every step.
//
//   auto_matches CHESS WORK [--matches N] [--seed S] [--jobs J]
//
// Match i plays with seed S + i (the game's `--seed` and the player's own
// choices): one player against the computer at Easy, Normal and Hard, two
// players and the puzzles, in turn; every other round of the five with
// "Legal moves only" switched on in the settings. The player learns from each dump whose
// turn it is and which squares are marked, and picks its moves at random
// among the marks, tapped or (one in four) dragged; now and then it presses
// undo (puzzles, and takebacks against the computer and between two
// players), pause and then resume
// or retry, and retry on the popup at the end. After every step:
// - each square shows the piece the rules' board (`BoardText`) holds there;
// - a tap on a piece selects it and marks exactly the rules' targets (with
//   "Legal moves only", those that leave its king safe; a dot on an empty
//   square, a ring around a piece, which stays in view), a tap on a mark
//   makes exactly that move, once (no tap is lost or doubled);
// - the computer answers with one move of its own side; undo takes back the
//   last two plies against the computer, the last one between two players
//   (whose turn it was comes back); a retry starts again from the match's
//   starting board;
// - the match ends exactly when it must, with the popup it must show once
//   the last move has been seen: a king taken, checkmate (win or lose), or a
//   draw by stalemate, repetition, material or the fifty-move rule, worked out the plain way
//   (match_verdict.h); otherwise it goes on, up to 200 plies.
// A failure names the seed that replays it: --seed N --matches 1. J matches
// play side by side.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "match_verdict.h"
#include "platform/json.h"
#include "shown_board.h"

namespace soak {
namespace {

constexpr int kPlyLimit = 200;
constexpr int kActionLimit = 2000;
// Frames the computer may take for one answer: a search's frame waits for
// it, so an answer that takes longer is lost.
constexpr int kAnswerFrames = 600;
// Looks, six frames apart, for the popup of an ended match: its last move
// stays in view about a second first.
constexpr int kResultLooks = 40;

enum class Mode { Easy, Normal, Hard, TwoPlayers, Puzzle };
constexpr const char* kModeNames[] = {"easy", "normal", "hard", "two players", "puzzle"};

struct Tally {
  int matches = 0, ended = 0, limit = 0, stuck = 0, failed = 0;
  int kingTaken = 0, mates = 0, stalemates = 0, repetitions = 0, material = 0, fiftyMoves = 0, legalOnly = 0;
  long plies = 0, taps = 0, drags = 0, undos = 0, pauses = 0, resumes = 0, retries = 0, promotions = 0;
  std::map<std::string, int> byMode;

  void Add(const Tally& o) {
    matches += o.matches, ended += o.ended, limit += o.limit, stuck += o.stuck, failed += o.failed;
    kingTaken += o.kingTaken, mates += o.mates, stalemates += o.stalemates, repetitions += o.repetitions;
    material += o.material, fiftyMoves += o.fiftyMoves, legalOnly += o.legalOnly;
    plies += o.plies, taps += o.taps, drags += o.drags, undos += o.undos, pauses += o.pauses, resumes += o.resumes;
    retries += o.retries, promotions += o.promotions;
    for (const auto& [mode, n] : o.byMode) byMode[mode] += n;
  }
};

struct Seen {
  ShownScreen screen;
  RulesBoard board;
};

bool IsKing(char piece) { return piece == 'k' || piece == 'K'; }

bool HasKing(const Position& pieces, char king) { return std::find(pieces.begin(), pieces.end(), king) != pieces.end(); }

std::string Names(const std::set<int>& squares) {
  std::string names;
  for (int square : squares) names.append(names.empty() ? "" : " ").append(SquareName(square));
  return names;
}

class Match {
 public:
  Match(GameProcess& game, unsigned seed, Mode mode, bool legalOnly, Tally& tally)
      : game_(game), rng_(seed), mode_(mode), legalOnly_(legalOnly), tally_(tally) {}

  void Play() {
    game_.Step("wait-until 5 ConsentPanel shown");
    game_.Step("press ButtonNotPersonalised");
    game_.Step("wait-until 5 GameName shown");
    if (legalOnly_) {
      ++tally_.legalOnly;
      game_.Step("press Settings");
      game_.Step("press LegalMovesOnly");
      game_.Step("press SettingClose");
    }
    switch (mode_) {
      case Mode::Easy:
      case Mode::Normal:
      case Mode::Hard:
        game_.Step("press OnePlayer");
        game_.Step("wait-until 5 Easy shown");
        game_.Step(std::string("press ") + (mode_ == Mode::Easy ? "Easy" : mode_ == Mode::Normal ? "Normal" : "Hard"));
        break;
      case Mode::TwoPlayers: game_.Step("press TwoPlayers"); break;
      case Mode::Puzzle:
        // The map's first page; a fresh data folder opens only the first level.
        game_.Step("press Puzzles");
        game_.Step("wait-until 5 Level1 shown");
        game_.Step("press Level1");
        break;
    }
    // The set-up shows before the computer's first move, a frame later.
    start_ = Look().board;
    // The first match after start-up takes touches a frame later, once the
    // opening book is in (a tap acts when the finger lifts, a drag as it lands).
    game_.Step("frames 1");
    Seen seen = Begin();
    for (int action = 0; action < kActionLimit; ++action) {
      if (Ended(seen)) {
        ++tally_.ended;
        // After a win in a match Next starts the new match (and keeps the time).
        // A puzzle drawn or lost offers Try again in the place of Retry.
        const char* winRetry = mode_ == Mode::Puzzle ? "WinRetry" : "WinNext";
        const bool won = seen.screen.Shows("Win"), lost = seen.screen.Shows("Lose");
        if (Chance(2)) {
          if (won || mode_ != Mode::Puzzle)
            Retry(won ? winRetry : lost ? "LoseRetry" : "DrawRetry");
          else
            TryAgain(lost ? "LoseTryAgain" : "DrawTryAgain");
        }
        return;
      }
      if (plies_ >= kPlyLimit) {
        ++tally_.limit;
        return;
      }
      const int roll = Roll(100);
      if (roll < 3) {
        seen = Pause(seen);
      } else if (roll < 8 && history_.size() >= 2) {
        seen = Undo(seen);
      } else if (std::optional<Seen> next = Move(seen)) {
        seen = *next;
      } else {
        ++tally_.stuck;
        return;
      }
    }
    ++tally_.limit;
  }

 private:
  int Roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  bool Chance(int n) { return Roll(n) == 0; }
  bool VsComputer() const { return mode_ != Mode::TwoPlayers; }
  static bool Ended(const Seen& seen) {
    return seen.screen.Shows("Win") || seen.screen.Shows("Lose") || seen.screen.Shows("Draw");
  }

  // The first look at a match: the computer may have opened it.
  Seen Begin() {
    Seen seen = Settle();
    history_ = {seen.board};
    positions_ = {start_.pieces};
    if (seen.board.pieces != start_.pieces) positions_.push_back(seen.board.pieces);
    return seen;
  }

  // Checks how the match stands after `mover`'s move to `board`: ended
  // with the popup the plain rules call for, or going on. True when ended.
  // On an end, `seen` becomes the look once the popup is up.
  bool Judge(const Position& board, char mover, Seen& seen, const std::string& move) {
    const MatchEnd end = JudgeMove(board, positions_, mover);
    if (end == MatchEnd::None) {
      if (Ended(seen)) Fail("the match ended after " + move + ", which leaves it going on", seen);
      return false;
    }
    static constexpr const char* kEnds[] = {"", "checkmate", "stalemate", "repetition", "too little material",
                                            "the fifty-move rule"};
    const char* popup = end != MatchEnd::Checkmate ? "Draw" : mover == 'b' ? "Win" : "Lose";
    if (!ResultComes(seen, popup))
      Fail(std::string("after ") + move + " the match is over by " + kEnds[static_cast<int>(end)] + ", but " +
               popup + " is not shown",
           seen);
    switch (end) {
      case MatchEnd::Checkmate: ++tally_.mates; break;
      case MatchEnd::Stalemate: ++tally_.stalemates; break;
      case MatchEnd::Repetition: ++tally_.repetitions; break;
      case MatchEnd::FiftyMoves: ++tally_.fiftyMoves; break;
      default: ++tally_.material; break;
    }
    return true;
  }

  // The move that ended the match has landed in view, the popup not yet
  // over it; then, a moment later, the popup comes. `seen` becomes the look
  // with it up; false if it never comes.
  bool ResultComes(Seen& seen, const char* popup) {
    if (Ended(seen)) Fail("the popup came before the last move could be seen", seen);
    for (int look = 0; look < kResultLooks && !Ended(seen); ++look) {
      game_.Step("frames 6");
      seen = Look();
    }
    return seen.screen.Shows(popup);
  }

  [[noreturn]] void Fail(const std::string& what, const Seen& seen) const {
    throw Failure(what + "\n  BoardText: " + seen.board.text);
  }

  // A dump of the screen and the rules' board once pieces have stopped
  // gliding and fading; every square must agree.
  Seen Look() {
    game_.Step("wait-until 1 GlidePiece hidden");
    game_.Step("wait-until 1 FadePiece hidden");
    game_.Step("dump -");
    const std::string dumpLine = game_.ReadLine();
    platform::json::Value dump;
    std::string error;
    if (!platform::json::Parse(dumpLine, dump, error)) throw Failure("a dump that does not read: " + error);
    Seen seen{ReadShown(dump), ReadBoardText()};
    CheckSquares(seen);
    return seen;
  }

  RulesBoard ReadBoardText() {
    game_.Step("dump-text BoardText");
    const std::string line = game_.ReadLine();
    platform::json::Value text;
    std::string error;
    if (!platform::json::Parse(line, text, error) || !text.Find("text") || !text.Find("text")->IsString())
      throw Failure("a BoardText line that does not read: " + line);
    return ReadRulesBoard(text.Find("text")->AsString());
  }

  void CheckSquares(const Seen& seen) {
    if (!seen.screen.Shows("Board")) Fail("the board is not shown", seen);
    for (int i = 0; i < kSquares; ++i) {
      const ShownSquare& square = seen.screen.squares[static_cast<std::size_t>(i)];
      const char held = seen.board.pieces[static_cast<std::size_t>(i)];
      char shown = square.picture.empty() ? '.' : PictureLetter(square.picture);
      if (shown == 0) Fail(SquareName(i) + " shows the picture " + square.picture, seen);
      if (shown != '.' && held != '.' && whiteIsSideTwo_ < 0)
        whiteIsSideTwo_ = std::isupper(static_cast<unsigned char>(shown)) == std::isupper(static_cast<unsigned char>(held));
      if (shown != '.' && whiteIsSideTwo_ == 0)
        shown = static_cast<char>(std::isupper(static_cast<unsigned char>(shown)) ? std::tolower(shown) : std::toupper(shown));
      if (shown != held)
        Fail(SquareName(i) + " shows " + (square.picture.empty() ? "nothing" : square.picture) +
                 " but the rules' board holds " + std::string(1, held),
             seen);
    }
  }

  // Frames until it is the player's turn (the computer's turn ends the
  // match or passes it back), then a look.
  Seen Settle() {
    for (int frame = 0; VsComputer() && ReadBoardText().toMove != 'b'; ++frame) {
      if (frame == kAnswerFrames) Fail("the computer did not answer in " + std::to_string(frame) + " frames", Look());
      game_.Step("frames 1");
    }
    return Look();
  }

  // The targets the game must mark for the piece on `square`.
  std::set<int> Targets(const RulesBoard& board, int square) const {
    return legalOnly_ ? LegalTargets(board.pieces, square) : RulesTargets(board, square);
  }

  char SideToPlay(const Seen& seen) const { return VsComputer() ? 'b' : seen.board.toMove; }

  std::optional<Seen> Move(const Seen& before) {
    const char side = SideToPlay(before);
    if (before.board.toMove != side) Fail("the player's turn, but BoardText gives the other side", before);
    std::vector<int> own, movable;
    for (int i = 0; i < kSquares; ++i) {
      if (!IsSide(before.board.pieces[static_cast<std::size_t>(i)], side)) continue;
      own.push_back(i);
      if (!Targets(before.board, i).empty()) movable.push_back(i);
    }
    if (movable.empty()) return std::nullopt;
    // Now and then the player changes its mind after selecting a piece, or
    // lets it go with a second tap.
    int held = -1;  // the square of the piece left selected, if any
    if (Chance(8)) {
      held = own[static_cast<std::size_t>(Roll(static_cast<int>(own.size())))];
      Select(before, held, false);
      if (Chance(2)) {
        LetGo(before, held);
        held = -1;
      }
    }
    const int from = movable[static_cast<std::size_t>(Roll(static_cast<int>(movable.size())))];
    // One move in four is dragged: picked up, looked at while held, dropped on the mark.
    const bool drag = Chance(4);
    // A tap on the piece held would let it go; a finger put down on it picks it up.
    if (held == from && !drag) LetGo(before, from);
    const Seen selected = Select(before, from, drag);
    const std::set<int> marks = selected.screen.Marks();
    std::vector<int> choices(marks.begin(), marks.end());
    const int to = choices[static_cast<std::size_t>(Roll(static_cast<int>(choices.size())))];

    RulesBoard expected = before.board;
    const char taken = expected.pieces[static_cast<std::size_t>(to)];
    expected.pieces[static_cast<std::size_t>(to)] = expected.pieces[static_cast<std::size_t>(from)];
    expected.pieces[static_cast<std::size_t>(from)] = '.';
    if (drag) {
      ++tally_.drags;
      const ShownSquare &a = selected.screen.squares[static_cast<std::size_t>(from)],
                        &b = selected.screen.squares[static_cast<std::size_t>(to)];
      game_.Step("touch-move " + Point((a.x + b.x) / 2, (a.y + b.y) / 2));
      game_.Step("touch-move " + Point(b.x, b.y));
      game_.Step("touch-up " + Point(b.x, b.y));
    } else {
      Tap(SquareName(to));
    }
    Seen after = Look();
    const std::string move = SquareName(from) + "-" + SquareName(to);
    if (after.screen.Shows("PhongCap")) {
      if (after.board.pieces != expected.pieces) Fail("the board after " + move + " is not that move", after);
      static constexpr std::pair<const char*, char> kChoices[] = {
          {"PromoteQueen", 'q'}, {"PromoteRook", 'r'}, {"PromoteBishop", 'b'}, {"PromoteKnight", 'n'}};
      const auto& [button, letter] = kChoices[Roll(4)];
      Tap(button);
      ++tally_.promotions;
      expected.pieces[static_cast<std::size_t>(to)] =
          side == 'w' ? static_cast<char>(std::toupper(letter)) : letter;
      after = Look();
      if (after.screen.Shows("PhongCap")) Fail("the promotion chooser stays after " + std::string(button), after);
    }
    ++plies_;
    ++tally_.plies;
    if (after.screen.selecting || !after.screen.Marks().empty())
      Fail("a piece is still selected or marked after the move " + move + " (a doubled tap?)", after);
    // The computer may have answered while the move glided: then the answer
    // is checked against the board the move made.
    const bool answeredAlready = VsComputer() && !IsKing(taken) && after.board.toMove == 'b';
    if (!answeredAlready && after.board.pieces != expected.pieces)
      Fail("the tap on " + SquareName(to) + " did not make the move " + move + " once", after);
    if (IsKing(taken)) {
      if (!ResultComes(after, side == 'b' ? "Win" : "Lose"))
        Fail("the king was taken by " + move + " but the match goes on", after);
      ++tally_.kingTaken;
      return after;
    }
    positions_.push_back(expected.pieces);
    if (answeredAlready) {
      if (JudgeMove(expected.pieces, positions_, side) != MatchEnd::None)
        Fail("the computer answered " + move + ", which ended the match", after);
    } else if (Judge(expected.pieces, side, after, move)) {
      return after;
    }
    if (!VsComputer()) {
      if (after.board.toMove == side) Fail("the turn did not pass after " + move, after);
      history_.push_back(after.board);
      return after;
    }
    Seen answered = answeredAlready ? after : Settle();
    CheckAnswer(expected, answered);
    ++plies_;
    ++tally_.plies;
    positions_.push_back(answered.board.pieces);
    const std::string answer = "the computer's answer to " + move;
    if (HasKing(expected.pieces, 'k') && !HasKing(answered.board.pieces, 'k')) {
      if (!ResultComes(answered, "Lose")) Fail(answer + " took the king, but the match goes on", answered);
      ++tally_.kingTaken;
      return answered;
    }
    if (!Judge(answered.board.pieces, 'w', answered, answer)) history_.push_back(answered.board);
    return answered;
  }

  // A second tap on the selected piece lets it go: no selection, no marks.
  void LetGo(const Seen& before, int square) {
    Tap(SquareName(square));
    const Seen seen = Look();
    if (seen.screen.selecting || !seen.screen.Marks().empty())
      Fail("the second tap on " + SquareName(square) + " did not let it go", seen);
    if (seen.board.pieces != before.board.pieces) Fail("letting " + SquareName(square) + " go changed the board", seen);
  }

  // A tap on one of the player's pieces, or a finger put down on it, selects
  // it and marks the rules' targets.
  Seen Select(const Seen& before, int square, bool drag) {
    if (drag) {
      const ShownSquare& s = before.screen.squares[static_cast<std::size_t>(square)];
      game_.Step("touch-down " + Point(s.x, s.y));
    } else {
      Tap(SquareName(square));
    }
    Seen seen = Look();
    if (drag && !seen.screen.Shows("DragPiece")) Fail("the finger on " + SquareName(square) + " picked nothing up", seen);
    const ShownSquare& s = seen.screen.squares[static_cast<std::size_t>(square)];
    if (!seen.screen.selecting || std::abs(seen.screen.selectingX - s.x) > 1 || std::abs(seen.screen.selectingY - s.y) > 1)
      Fail("the tap on " + SquareName(square) + " did not select it", seen);
    if (seen.board.pieces != before.board.pieces) Fail("selecting " + SquareName(square) + " changed the board", seen);
    const std::set<int> targets = Targets(before.board, square), marks = seen.screen.Marks();
    if (marks != targets)
      Fail("the marks of " + SquareName(square) + " are [" + Names(marks) + "]; the rules give [" + Names(targets) + "]",
           seen);
    // A dot on an empty target, a ring around a piece the move would take.
    for (int m : marks) {
      const bool taking = seen.board.pieces[static_cast<std::size_t>(m)] != '.';
      if (seen.screen.squares[static_cast<std::size_t>(m)].mark != (taking ? "target_ring" : "target_dot"))
        Fail("the mark on " + SquareName(m) + " is not a " + (taking ? "ring" : "dot"), seen);
    }
    return seen;
  }

  // The computer's answer: one piece of side 2 moved to an empty square or
  // onto one of side 1's (a pawn on the last row may become a queen).
  void CheckAnswer(const RulesBoard& before, const Seen& after) {
    std::vector<int> changed;
    for (int i = 0; i < kSquares; ++i)
      if (before.pieces[static_cast<std::size_t>(i)] != after.board.pieces[static_cast<std::size_t>(i)])
        changed.push_back(i);
    if (changed.empty()) return;  // a turn without a move
    bool one = changed.size() == 2;
    for (std::size_t k = 0; one && k < 2; ++k) {
      const auto from = static_cast<std::size_t>(changed[k]), to = static_cast<std::size_t>(changed[1 - k]);
      const char mover = before.pieces[from], landed = after.board.pieces[to];
      if (after.board.pieces[from] == '.' && IsSide(mover, 'w') && !IsSide(before.pieces[to], 'w') &&
          (landed == mover || (mover == 'P' && landed == 'Q')))
        return;
    }
    Fail("the computer's answer is not one move of its side to the board the player's move made", after);
  }

  Seen Pause(const Seen& before) {
    ++tally_.pauses;
    Tap("PauseBtn");
    Seen paused = Look();
    if (!paused.screen.Shows("Pause")) Fail("the tap on PauseBtn did not pause", paused);
    if (!(paused.board == before.board)) Fail("pausing changed the board", paused);
    if (Chance(3)) return Retry("PauseRetry");
    ++tally_.resumes;
    Tap("PauseResume");
    Seen resumed = Look();
    if (resumed.screen.Shows("Pause")) Fail("the tap on PauseResume did not resume", resumed);
    if (!(resumed.board == before.board)) Fail("pause and resume changed the board", resumed);
    return resumed;
  }

  // A new match from the same starting board.
  Seen Retry(const std::string& button) {
    ++tally_.retries;
    Tap(button);
    const Seen fresh = Look();
    if (Ended(fresh) || fresh.screen.Shows("Pause")) Fail("the tap on " + button + " left the popup", fresh);
    if (fresh.board.pieces != start_.pieces) Fail(button + " did not start again from the starting board", fresh);
    return Begin();
  }

  // A missed puzzle goes back to one of the player's turns and on.
  void TryAgain(const std::string& button) {
    ++tally_.retries;
    Tap(button);
    // The plies go back half a second apart.
    game_.Step("wait " + std::to_string(0.5 * static_cast<double>(plies_) + 1));
    const Seen back = Look();
    if (Ended(back) || back.screen.Shows("Pause")) Fail("the tap on " + button + " left the popup", back);
    if (std::find(history_.begin(), history_.end(), back.board) == history_.end())
      Fail(button + " did not go back to one of the player's turns", back);
  }

  Seen Undo(const Seen& before) {
    ++tally_.undos;
    Tap("UndoBtn");
    // Against the computer the second ply goes back after half a second.
    if (VsComputer()) game_.Step("wait 0.6");
    Seen seen = Look();
    history_.pop_back();
    positions_.resize(positions_.size() - (VsComputer() ? 2 : 1));
    if (!(seen.board == history_.back()))
      Fail(std::string("undo did not take back the last ") + (VsComputer() ? "two plies" : "move") +
               " (was: " + before.board.text + ", expected: " + history_.back().text + ")",
           seen);
    return seen;
  }

  static std::string Point(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(x), static_cast<double>(y));
    return text;
  }

  void Tap(const std::string& name) {
    ++tally_.taps;
    game_.Step("press " + name);
  }

  GameProcess& game_;
  std::mt19937 rng_;
  Mode mode_;
  bool legalOnly_;
  Tally& tally_;
  RulesBoard start_;
  std::vector<RulesBoard> history_;  // the board at each of the player's turns, each side's between two (for undo)
  std::vector<Position> positions_;  // every position of the match, for the repetition rule
  int plies_ = 0;
  int whiteIsSideTwo_ = -1;  // learnt from the first square that shows a piece
};

struct Options {
  std::string chess;
  std::filesystem::path work;
  int matches = 50;
  unsigned seed = 1;
  int jobs = 1;
};

bool ReadOptions(int argc, char** argv, Options& o) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--matches" || a == "--seed" || a == "--jobs") && i + 1 < argc) {
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || v < (a == "--seed" ? 0 : 1) || v > 1000000000) return false;
      if (a == "--seed")
        o.seed = static_cast<unsigned>(v);
      else
        (a == "--matches" ? o.matches : o.jobs) = static_cast<int>(v);
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return false;
  o.chess = positional[0];
  o.work = positional[1];
  return true;
}

}  // namespace
}  // namespace soak

namespace soak {
namespace {

// Plays one match on its own data folder, kept only when it fails; the
// report of a failure, or empty.
std::string PlayOne(const Options& options, unsigned seed, Mode mode, Tally& tally) {
  const std::filesystem::path dir = options.work / ("match-" + std::to_string(seed));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ++tally.matches;
  ++tally.byMode[kModeNames[static_cast<int>(mode)]];
  std::string report;
  try {
    GameProcess game(options.chess, dir, seed);
    try {
      Match(game, seed, mode, seed / 5 % 2 == 1, tally).Play();
      std::string why;
      if (!game.Quit(why)) report = "the game did not end cleanly: " + why;
    } catch (const Failure& f) {
      report = std::string(f.what()) + "\n  latest steps:\n" + game.Recent();
    }
    if (!report.empty()) report += "  the game's messages:\n" + game.Messages();
  } catch (const Failure& f) {
    report = f.what();
  }
  if (report.empty()) std::filesystem::remove_all(dir);
  return report;
}

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
  using namespace soak;
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr << "usage: auto_matches CHESS WORK [--matches N] [--seed S] [--jobs J]\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a game that stops early is reported, not fatal
  const auto began = std::chrono::steady_clock::now();
  Tally tally;
  std::mutex lock;
  std::atomic<int> next{0};
  // Most of a match's time is the game's saves reaching the disk, so
  // matches side by side finish sooner.
  auto worker = [&] {
    Tally mine;
    for (int i; (i = next++) < options.matches;) {
      const unsigned seed = options.seed + static_cast<unsigned>(i);
      const auto mode = static_cast<Mode>(seed % 5);
      const std::string report = PlayOne(options, seed, mode, mine);
      if (report.empty()) continue;
      ++mine.failed;
      const std::lock_guard<std::mutex> hold(lock);
      std::cerr << "match with seed " << seed << " (" << kModeNames[static_cast<int>(mode)] << ") failed: " << report
                << "\n  replay: auto_matches CHESS WORK --seed " << seed << " --matches 1\n";
    }
    const std::lock_guard<std::mutex> hold(lock);
    tally.Add(mine);
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < options.jobs; ++j) workers.emplace_back(worker);
  for (std::thread& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d matches (", tally.matches);
  bool first = true;
  for (const auto& [mode, n] : tally.byMode) {
    std::printf("%s%s %d", first ? "" : ", ", mode.c_str(), n);
    first = false;
  }
  std::printf(") in %.1f s: %d ended, %d reached %d plies, %d with no move left, %d failed\n", seconds, tally.ended,
              tally.limit, kPlyLimit, tally.stuck, tally.failed);
  std::printf("ended by checkmate %d, by a king taken %d, drawn %d (stalemate %d, repetition %d, material %d, "
              "fifty moves %d); %d matches with legal moves only\n",
              tally.mates, tally.kingTaken, tally.stalemates + tally.repetitions + tally.material + tally.fiftyMoves,
              tally.stalemates, tally.repetitions, tally.material, tally.fiftyMoves, tally.legalOnly);
  std::printf("%ld plies, %ld taps, %ld drags, %ld promotions, %ld undos, %ld pauses (%ld resumed), %ld retries\n",
              tally.plies, tally.taps, tally.drags, tally.promotions, tally.undos, tally.pauses, tally.resumes,
              tally.retries);
  return tally.failed == 0 ? 0 : 1;
}
