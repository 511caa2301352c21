// The puzzle editor's screen set as shipped: placing palette pieces, the
// eraser and the clear button, and the record file it saves, read back by
// the game's own level reader.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level_record.h"
#include "shell/map_editor_controller.h"
#include "shipped_screens.h"

namespace {

using Chess_Usercontrol::ChessPieceType;

class EditorTest : public shell_testing::ShippedScreens {
 protected:
  void SetUp() override {
    ShippedScreens::SetUp();
    Start(2);
    Frames(1);
  }
  void Place(const char* palette, const char* square) {
    Press(palette);
    Press(square);
  }
  std::string Saved() {
    Press("EditorSave");
    std::ifstream file(data / "Resources" / "level.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string PictureOn(const std::string& square) {
    const platform::ScreenObject* cell = runtime->Find(square);
    const platform::ScreenObject* piece = cell ? cell->Find("Piece") : nullptr;
    return piece && piece->picture->color.a > 0 ? piece->picture->picture.name : "";
  }
  shell::MapEditorController& Editor() { return *runtime->Find("Editor")->Get<shell::MapEditorController>(); }
};

// The board is named along its edges as the game's is at the first start:
// the white pieces placed are the computer's, drawn white at the top while
// the player plays black at the bottom, so the files run h to a left to
// right under the bottom row and the ranks 1 to 8 down the left column, as
// the squares' own names do; a1 is then the dark corner at the top right,
// h1 the light one at the top left.
TEST_F(EditorTest, TheCoordinatesNameTheSquaresAsTheGameDoesAtTheFirstStart) {
  // The square in the column of a file's label and the row of a rank's.
  const auto squareAt = [&](char file, char rank) -> const platform::ScreenObject* {
    const platform::Vec2 column = runtime->CentreOf(*runtime->Find("FileLabel" + std::to_string('h' - file + 1)));
    const platform::Vec2 row = runtime->CentreOf(*runtime->Find("RankLabel" + std::to_string(rank - '0')));
    for (const game::CellBase* cell : Editor().AllCell)
      if (runtime->RectOf(cell->Object()).Contains(column.x, row.y)) return &cell->Object();
    return nullptr;
  };
  const platform::Rect bottomLeft = runtime->RectOf(*runtime->Find("h8"));
  for (int i = 0; i < 8; ++i) {
    const platform::ScreenObject& file = *runtime->Find("FileLabel" + std::to_string(i + 1));
    const platform::ScreenObject& rank = *runtime->Find("RankLabel" + std::to_string(i + 1));
    EXPECT_EQ(file.text->text, std::string(1, static_cast<char>('h' - i)));
    EXPECT_EQ(rank.text->text, std::string(1, static_cast<char>('1' + i)));
    // Under the bottom row and beside the left column.
    EXPECT_GT(runtime->CentreOf(file).y, bottomLeft.y + bottomLeft.h / 2);
    EXPECT_LT(runtime->CentreOf(rank).x, bottomLeft.x + bottomLeft.w / 2);
  }
  for (const char* name : {"a1", "h1", "a8", "h8", "d2", "e7"}) {
    const platform::ScreenObject* square = squareAt(name[0], name[1]);
    ASSERT_TRUE(square) << name;
    EXPECT_EQ(square->Path(), runtime->Find(name)->Path()) << name;
  }
  EXPECT_EQ(squareAt('a', '1')->picture->picture.name, "square_dark");
  EXPECT_EQ(squareAt('h', '1')->picture->picture.name, "square_light");
}

TEST_F(EditorTest, AnEmptyBoardSavesOneEmptyLine) {
  EXPECT_EQ(Editor().AllCell.size(), 64u);
  EXPECT_EQ(Saved(), "\n");
}

TEST_F(EditorTest, TwoKingsAndAPawnSaveOneLineTheLevelReaderReadsBackAsPlaced) {
  Place("PaletteWhiteKing", "e1");
  Place("PaletteBlackKing", "e8");
  Place("PaletteWhitePawn", "d2");
  // Drawn in their palette colours.
  EXPECT_EQ(PictureOn("e1"), "piece_white_king");
  EXPECT_EQ(PictureOn("e8"), "piece_black_king");
  EXPECT_EQ(PictureOn("d2"), "piece_white_pawn");
  const std::string line = Saved();
  // Squares in board order: e1 (column 3, row 0), d2 (4, 1), e8 (3, 7); the white row's side digit is 0.
  EXPECT_EQ(line, "0-3-0-5;0-4-1-0;1-3-7-5;\n");
  const game::ReadRecord read = game::ReadLevelRecord(line.substr(0, line.size() - 1));
  EXPECT_TRUE(read.unreadable.empty());
  ASSERT_EQ(read.pieces.size(), 3u);
  struct Expected {
    int column, row;
    ChessPieceType type;
    Chess_Usercontrol::ChessSide side;
  };
  const Expected expected[] = {{3, 0, ChessPieceType::King, Chess_Usercontrol::White},
                               {4, 1, ChessPieceType::Pawn, Chess_Usercontrol::White},
                               {3, 7, ChessPieceType::King, Chess_Usercontrol::Black}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.pieces[i].Position.X(), expected[i].column) << i;
    EXPECT_EQ(read.pieces[i].Position.Y(), expected[i].row) << i;
    EXPECT_EQ(read.pieces[i].Type, expected[i].type) << i;
    EXPECT_EQ(read.pieces[i].IsWhite, expected[i].side) << i;
  }
}

TEST_F(EditorTest, APieceChosenStaysChosenAndASquareHoldsOnePiece) {
  Press("a1");  // nothing chosen
  EXPECT_EQ(PictureOn("a1"), "");
  Place("PaletteBlackRook", "a1");
  EXPECT_TRUE(Shown("EditorChosen"));
  Press("b1");  // the rook again, without another palette press
  EXPECT_EQ(PictureOn("b1"), "piece_black_rook");
  Place("PaletteWhiteQueen", "a1");  // replaces the rook
  EXPECT_EQ(PictureOn("a1"), "piece_white_queen");
  EXPECT_EQ(Saved(), "1-6-0-3;0-7-0-4;\n");  // b1 (column 6) before a1 (column 7)
  // Saving again replaces the file's content.
  Place("PaletteBlackKnight", "h8");
  EXPECT_EQ(Saved(), "1-6-0-3;0-7-0-4;1-0-7-2;\n");
}

TEST_F(EditorTest, APawnIsRefusedOnTheFirstAndLastRankWithAWord) {
  for (const char* palette : {"PaletteWhitePawn", "PaletteBlackPawn"}) {
    SCOPED_TRACE(palette);
    Press("EditorClear");
    for (const char* square : {"a1", "h1", "c8", "h8"}) {
      Place(palette, square);
      EXPECT_EQ(PictureOn(square), "") << square;
      EXPECT_EQ(Text("EditorHint"), "No pawn on the first or last rank") << square;
    }
    Press("d2");  // still chosen, and welcome on any other rank
    Press("e7");
    EXPECT_NE(PictureOn("d2"), "");
    EXPECT_NE(PictureOn("e7"), "");
    EXPECT_EQ(Text("EditorHint"), "Choose a piece, then its square");
  }
  // Other pieces stand anywhere.
  Place("PaletteWhiteRook", "a8");
  EXPECT_EQ(PictureOn("a8"), "piece_white_rook");
}

TEST_F(EditorTest, BackAndTheBackKeyLeaveForTheGamesMenu) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "the back key" : "Back");
    Start(2);
    Frames(1);
    if (key)
      runtime->RunFrame(1.0f / 60, {{}, {platform::Key::Escape}});
    else
      Press("EditorBack");
    Frames(2);
    EXPECT_FALSE(runtime->Find("Editor"));
    if (Shown("ConsentPanel")) Press("ButtonNotPersonalised");
    for (int i = 0; i < 600 && !Shown("GameName"); ++i) Frames(1);
    EXPECT_TRUE(Shown("GameName"));
  }
}

TEST_F(EditorTest, TheEraserEmptiesSquaresUntilAPieceIsChosenAndClearEmptiesTheBoard) {
  Place("PaletteWhiteKing", "e1");
  Place("PaletteBlackKing", "e8");
  Place("PaletteWhiteRook", "a1");
  Place("PaletteBlackPawn", "c7");
  Press("PaletteEraser");
  EXPECT_TRUE(Shown("EditorChosen"));
  Press("a1");
  Press("c7");
  Press("d4");  // already empty
  EXPECT_EQ(PictureOn("a1"), "");
  EXPECT_EQ(PictureOn("c7"), "");
  EXPECT_EQ(PictureOn("e1"), "piece_white_king");
  EXPECT_EQ(Saved(), "0-3-0-5;1-3-7-5;\n");
  // A piece chosen puts the eraser down; a square erased may take a piece again.
  Place("PaletteWhiteQueen", "a1");
  Press("c7");
  EXPECT_EQ(PictureOn("c7"), "piece_white_queen");
  EXPECT_EQ(PictureOn("a1"), "piece_white_queen");
  Press("PaletteBlackKnight");
  Press("EditorClear");
  EXPECT_FALSE(Shown("EditorChosen"));  // the choice goes with the pieces
  Press("b1");
  for (const char* square : {"a1", "b1", "e1", "e8"}) EXPECT_EQ(PictureOn(square), "") << square;
  EXPECT_EQ(Saved(), "\n");
}

TEST_F(EditorTest, SavingSaysSoWithTheFilesNameUntilTheBoardChanges) {
  const std::string hint = Text("EditorHint");
  EXPECT_EQ(hint, "Choose a piece, then its square");
  Place("PaletteWhiteKing", "e1");
  Saved();
  EXPECT_EQ(Text("EditorHint"), "Saved to Resources/level.txt");
  Press("PaletteEraser");
  Press("h8");  // nothing there: nothing changed
  EXPECT_EQ(Text("EditorHint"), "Saved to Resources/level.txt");
  Press("e1");
  EXPECT_EQ(Text("EditorHint"), hint);
  // A file that cannot be written is said so; the reason goes to the log.
  std::filesystem::remove_all(data / "Resources");
  std::ofstream(data / "Resources") << "a file where the folder should be";
  Saved();
  EXPECT_EQ(Text("EditorHint"), "Not saved to Resources/level.txt");
}

}  // namespace
