// The opening book: loading, lookup and the authoring writer.

#include "engine/opening_book.h"

#include <cstdio>
#include <system_error>

#include "engine/book_runs.h"
#include "engine/chess_engine.h"
#include "base/split_text.h"

namespace Chess_Usercontrol {

namespace {

// A book field as a move, when it is one whose squares are on the board.
std::optional<clsMove> ReadBookMove(std::string_view field) {
  if (field.size() < 4) return std::nullopt;
  const clsMove move(field);
  if (!IsSquare(move.CurPos.X(), move.CurPos.Y()) || !IsSquare(move.NewPos.X(), move.NewPos.Y()))
    return std::nullopt;
  return move;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> pieces = SplitText(text, [](char c) { return c == '\r' || c == '\n'; });
  return {pieces.begin(), pieces.end()};
}

bool BookLoading::Resume() {
  switch (step_) {
    case 0: {
      clsChessEngine::textInBook = "";
      if (loadText_) {
        // The page ships the book in its compact form.
        if (std::optional<std::string> text = loadText_("book")) clsChessEngine::textInBook = ExpandBookRuns(*text);
      }
      clsChessEngine::lineText = SplitLines(clsChessEngine::textInBook);
      step_ = 1;
      return true;
    }
    case 1:
      clsChessEngine::isFirstTime = false;
      step_ = 2;
      return false;
    default: return false;
  }
}

BookLoading clsChessEngine::InitBook(TextResourceLoader loadText) { return BookLoading(std::move(loadText)); }

std::optional<clsMove> clsChessEngine::ReadFromBook(std::string_view strFEN) {
  if (!lineText) return std::nullopt;
  for (const std::string& line : *lineText) {
    if (line.find(strFEN) == std::string::npos) continue;
    const std::vector<std::string_view> fields = SplitText(line, ' ');
    return ReadBookMove(fields[static_cast<std::size_t>(DrawIndex(static_cast<std::int32_t>(fields.size())))]);
  }
  return std::nullopt;
}

// Written beside the book and renamed over it, so a failed write never
// leaves half a file.
void clsChessEngine::WriteToBook(std::string_view strFEN, const clsMove& Move,
                                 const std::filesystem::path& dataFolder) {
  std::error_code ec;
  const std::filesystem::path folder = dataFolder / "Resources";
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path target = folder / "book.txt";
  const std::filesystem::path temporary = folder / "book.txt.tmp";
  // The temporary file is made anew ("x": exclusively, never through a link
  // at its name); a stale one goes first.
  std::filesystem::remove(temporary, ec);
  std::FILE* out = std::fopen(temporary.string().c_str(), "wbx");
  if (!out) return;
  const std::string text = std::string(strFEN) + '\n' + Lower(Move.ToString()) + '\n';
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::filesystem::remove(temporary, ec);
    return;
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace Chess_Usercontrol
