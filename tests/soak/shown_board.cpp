/*
 * Turns what the game reports into values a test can compare. ReadShown sorts the objects of a
 * JSON dump into squares, marks and the selection marker, while ReadRulesBoard parses the board
 * text into piece letters and a side to move. RulesTargets then asks the game's rules for a
 * piece's targets on such a parsed board. All of them number squares as file * 8 + rank, so sets
 * of squares from the screen and from the rules can be compared directly. Malformed input to the
 * two readers throws Failure.
 */
#include "shown_board.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "game_process.h"
#include "rules/chess_rules.h"
#include "rules/fen.h"

namespace soak {

namespace {

using namespace Chess_Usercontrol;

// Runs parallel to kLetters, entry by entry; PictureLetter uses one index for both, so they must
// be reordered together.
constexpr const char* kKinds[] = {"pawn", "bishop", "knight", "rook", "queen", "king"};
constexpr char kLetters[] = "pbnrqk";

// "e2" -> its index, -1 for another name.
int SquareIndex(const std::string& name) {
  // Both characters are checked before the arithmetic, so the result stays within 0 to 63: "e2"
  // gives 4 * 8 + 1 = 33.
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return -1;
  return (name[0] - 'a') * 8 + (name[1] - '1');
}

// A missing key or a value that is not a number counts as 0 instead of failing the dump.
float Number(const platform::json::Value& entry, const char* key) {
  const platform::json::Value* v = entry.Find(key);
  return v && v->IsNumber() ? static_cast<float>(v->AsNumber()) : 0;
}

}  // namespace

std::string SquareName(int index) { return {static_cast<char>('a' + index / 8), static_cast<char>('1' + index % 8)}; }

std::set<int> ShownScreen::Marks() const {
  std::set<int> marks;
  for (int i = 0; i < kSquares; ++i)
    if (!squares[i].mark.empty()) marks.insert(i);
  return marks;
}

ShownScreen ReadShown(const platform::json::Value& dump) {
  const platform::json::Value* objects = dump.Find("objects");
  if (!objects || !objects->IsArray()) throw Failure("a dump without objects");
  ShownScreen screen;
  for (const platform::json::Value& entry : objects->Items()) {
    const platform::json::Value* name = entry.Find("name");
    const platform::json::Value* path = entry.Find("path");
    if (!name || !name->IsString() || !path || !path->IsString()) throw Failure("a dump entry without a name");
    screen.shown.insert(name->AsString());
    const platform::json::Value* picture = entry.Find("picture");
    const float cx = Number(entry, "x") + Number(entry, "w") / 2, cy = Number(entry, "y") + Number(entry, "h") / 2;
    // The marker's centre is stored even when it has no picture; selecting tells whether it is
    // drawn.
    if (name->AsString() == "Selecting") {
      screen.selecting = picture != nullptr;
      screen.selectingX = cx;
      screen.selectingY = cy;
      continue;
    }
    // "Game/Board/e2" and its "Game/Board/e2/Piece" and "Game/Board/e2/Mark".
    const std::string& p = path->AsString();
    const std::size_t slash = p.rfind('/');
    const bool piece = name->AsString() == "Piece", mark = name->AsString() == "Mark";
    // A piece or mark takes its square from the path part before its own name: in
    // "Game/Board/e2/Piece" the last two slashes are at 10 and 13, so two characters from 11 on
    // give "e2".
    const std::string square = (piece || mark) && slash != std::string::npos
                                   ? p.substr(p.rfind('/', slash - 1) + 1, slash - p.rfind('/', slash - 1) - 1)
                                   : name->AsString();
    const int index = SquareIndex(square);
    // The prefix test keeps out objects elsewhere on the screen that happen to be named like a
    // square.
    if (index < 0 || p.rfind("Game/Board/", 0) != 0) continue;
    ShownSquare& s = screen.squares[static_cast<std::size_t>(index)];
    // The square's own entry supplies the centre; its piece and mark entries supply pictures
    // alone.
    if (!piece && !mark) {
      s.x = cx;
      s.y = cy;
      continue;
    }
    if (!picture || !picture->IsString()) continue;
    (mark ? s.mark : s.picture) = picture->AsString();
  }
  return screen;
}

RulesBoard ReadRulesBoard(const std::string& text) {
  RulesBoard board;
  board.text = text;
  board.pieces.fill('.');
  const std::size_t space = text.rfind(' ');
  // Exactly one character, the side, may follow the last space.
  if (space == std::string::npos || space + 2 != text.size() || (text.back() != 'b' && text.back() != 'w'))
    throw Failure("BoardText is not a placement and a side: \"" + text + "\"");
  board.toMove = text.back();
  // The text starts with rank 8, so rank counts down from 7, and each slash closes a rank, the
  // eighth included, which leaves rank at -1 after a whole board.
  int rank = 7, file = 0;
  for (std::size_t i = 0; i < space; ++i) {
    const char c = text[i];
    if (c == '/') {
      if (file != 8) throw Failure("BoardText has a rank that is not eight squares: \"" + text + "\"");
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      // A digit skips that many squares, which already hold '.': in "4P3/" the pawn lands on file
      // 4 and the 3 brings file to 8.
      file += c - '0';
    } else if (std::strchr(kLetters, std::tolower(static_cast<unsigned char>(c))) && file < 8 && rank >= 0) {
      board.pieces[static_cast<std::size_t>(file * 8 + rank)] = c;
      ++file;
    } else {
      throw Failure("BoardText has a stray \"" + std::string(1, c) + "\": \"" + text + "\"");
    }
    // Catches a digit that runs past the rank, such as "45", which would make file 9; a ninth
    // letter is refused above as stray.
    if (file > 8 || rank < -1) throw Failure("BoardText does not fit the board: \"" + text + "\"");
  }
  if (rank != -1) throw Failure("BoardText is not eight ranks: \"" + text + "\"");
  return board;
}

bool IsSide(char piece, char side) {
  if (piece == '.') return false;
  return side == 'w' ? std::isupper(static_cast<unsigned char>(piece)) : std::islower(static_cast<unsigned char>(piece));
}

// The placement comes from the board's text but the piece kind from its pieces array, so both must
// describe the same position, as they do after ReadRulesBoard.
std::set<int> RulesTargets(const RulesBoard& board, int square) {
  BoardState state;
  state.WriteFrame();
  clsFEN::SetPiecePlacement(state, std::string_view(board.text).substr(0, board.text.rfind(' ')));
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(board.pieces[square])));
  const char* kind = std::strchr(kLetters, letter);
  std::set<int> targets;
  // A zero letter, as in a RulesBoard that was not filled, would match the list's terminator and
  // pass for a seventh kind.
  if (!kind || letter == 0) return targets;
  const auto type = static_cast<ChessPieceType>(kind - kLetters + 1);
  for (const BoardPoint& t : clsChessRules::FindAllPossibleMove(state, BoardPoint(square / 8 + 1, square % 8 + 1), type))
    targets.insert((static_cast<int>(t.X()) - 1) * 8 + static_cast<int>(t.Y()) - 1);
  return targets;
}

char PictureLetter(const std::string& picture) {
  for (const char* colour : {"piece_white_", "piece_black_"}) {
    if (picture.rfind(colour, 0) != 0) continue;
    const std::string kind = picture.substr(std::strlen(colour));
    for (int k = 0; k < 6; ++k)
      if (kind == kKinds[k])
        return colour[6] == 'w' ? static_cast<char>(std::toupper(static_cast<unsigned char>(kLetters[k]))) : kLetters[k];
  }
  return 0;
}

}  // namespace soak
