#pragma once
// The game screen: one object that owns the match in play: the position,
// the 64 squares, the piece records, both histories, the clock and the
// busy flags. Moves come from taps on the squares (two-player: both sides;
// otherwise side 1) and from the computer, whose search runs off the
// frame's thread while frames go on.
//
// The operations are split by concern: match_setup.cpp (showing the screen
// and setting up a match), move_input.cpp (taps, moves, promotion),
// computer_turn.cpp, undo_clock.cpp (undo, clock, end of a match, storing
// the result), match_display.cpp (coordinates, counters, move list),
// puzzle_help.cpp (what a puzzle asks of the mate search, its grade),
// kept_match.cpp (the match kept across a close of the game) and
// review_display.cpp (looking back over a match that has ended).

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/background_move_chooser.h"
#include "engine/mate_search.h"
#include "game/cell_base.h"
#include "game/game_host.h"
#include "game/map_data.h"
#include "game/match_end.h"
#include "game/match_review.h"
#include "game/move_history.h"
#include "game/saved_match.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/sequence.h"
#include "rules/chess_base.h"
#include "rules/cls_move.h"
#include "rules/controller_fields.h"
#include "rules/pieces.h"

namespace game {

class PlayGameController : public platform::Controller, public Chess_Usercontrol::ControllerFields {
 public:
  using GameMode = game::GameMode;

  GameMode CurrentGameMode = GameMode::TwoPlayer;
  platform::Panel* Canvas = nullptr;
  platform::ScreenObject* Board = nullptr;
  platform::TextElement* TimeText = nullptr;
  platform::ScreenObject* Selecting = nullptr;
  platform::ScreenObject* PhongCap = nullptr;
  std::vector<platform::Picture> ListChess;
  std::vector<std::int32_t> AddPosY;
  platform::ScreenObject* UndoBtn = nullptr;
  platform::ScreenObject* PauseBtn = nullptr;
  // The opacity of a button, its picture and icon, while a press would do nothing.
  float DimmedOpacity = 0.4f;
  bool IsMineWhite = false;
  std::vector<CellBase*> AllCell;
  std::vector<std::unique_ptr<Chess_Usercontrol::ChessBase>> AllChess;
  std::vector<CellBase*> TempCell;
  CellBase* preCell = nullptr;
  CellBase* currentCell = nullptr;
  std::vector<platform::Picture> NumberCount;
  platform::ScreenObject* CountChess = nullptr;
  std::vector<platform::ScreenObject*> ChessWhiteCount;
  std::vector<platform::ScreenObject*> ChessBlackCount;
  platform::ScreenObject* CooldownTime = nullptr;
  platform::PictureElement* CooldownBar = nullptr;
  std::optional<MapDataGame> currentMap;
  // isWhite, _EnPassantVector2, _BoardState, the castling flags and
  // _EnPassantPoint come from ControllerFields, where the rules read them.
  Chess_Usercontrol::GameStatus CurrentStatus = Chess_Usercontrol::GameStatus::NowPlaying;
  std::optional<Chess_Usercontrol::clsMove> MyMove = Chess_Usercontrol::clsMove{};
  bool isThinking = false;
  std::vector<std::string> arrFEN;
  bool isUndo = false;
  Chess_Usercontrol::GameDifficulty Difficult = Chess_Usercontrol::GameDifficulty::Normal;
  std::vector<Chess_Usercontrol::BoardPoint> CurrentMove;
  std::vector<Chess_Usercontrol::BoardPoint> NextMove;
  std::int32_t m_Time = 0;
  // The chooser's buttons, queen, rook, bishop, knight: they show the
  // promoting side's pieces.
  std::vector<platform::ScreenObject*> PromotionPictures;
  // Optional marks, each left out when the description gives none: the
  // squares of the last move, a king under attack (side 1's, then side
  // 2's), and a sign that the computer has been thinking for a while.
  platform::ScreenObject* LastMoveFrom = nullptr;
  platform::ScreenObject* LastMoveTo = nullptr;
  std::vector<platform::ScreenObject*> KingMarks;
  platform::ScreenObject* ThinkingMark = nullptr;
  // A selected piece's targets: a dot on an empty square, a ring around a
  // piece it may take. TargetShowsMover lays a faint copy of the moving
  // piece over each target as well.
  platform::Picture TargetDot, TargetRing;
  bool TargetShowsMover = false;
  // A moved piece glides to its square over GlideSeconds and a captured one
  // fades there; without these pictures pieces jump.
  platform::ScreenObject* GlidePiece = nullptr;
  platform::ScreenObject* FadePiece = nullptr;
  float GlideSeconds = 0.15f;
  // A line under the board: the match and whose move it is.
  platform::TextElement* StatusText = nullptr;
  // The match's moves under the board ("1. e4 e5 2. Nf3"), the latest that
  // fit in MoveListLength characters.
  platform::TextElement* MoveList = nullptr;
  std::int32_t MoveListLength = 36;
  // The coordinates along the board's edges: the files under the bottom
  // row, left to right, and the ranks beside the left column, top to
  // bottom, named as the side drawn white sees the board.
  std::vector<platform::TextElement*> FileLabels;
  std::vector<platform::TextElement*> RankLabels;
  // The rows of counters of ChessWhiteCount and ChessBlackCount, each set
  // beside the side that took those pieces, and their texts of the
  // material lead ("+3" beside the side ahead).
  std::vector<platform::ScreenObject*> CountRows;
  std::vector<platform::TextElement*> MaterialLeads;
  // Turned to face the far side's player when two play face to face (the
  // clock), with the row of counters at the top.
  std::vector<platform::ScreenObject*> FarSide;
  // The clock read again under the board, facing the near side's player,
  // while the far side's clock is turned away and the match goes on (the
  // result's card, then a review's bar, stand there once it has ended).
  platform::ScreenObject* NearTimeText = nullptr;
  // The picture that follows a dragged piece; none: pieces are tapped only.
  // It is held DragLift from the finger, above it so that the finger does
  // not hide it, and DragOver marks the square under the finger, where the
  // piece lands if let go.
  platform::ScreenObject* DragPiece = nullptr;
  platform::Vec2 DragLift;
  platform::ScreenObject* DragOver = nullptr;
  // Never shown: the position and whose turn it is as text ("PLACEMENT b",
  // b for side 1, w for side 2 or the computer thinking), for programs that
  // play the game through its scripts and check the squares against it.
  platform::TextElement* BoardText = nullptr;
  // The file of the data folder that keeps the match in play across a
  // close of the game; empty: matches are not kept.
  std::string SavedMatchFile;
  // Puzzles only, each left out when the description gives none: the hint
  // button and the mark it puts on the piece to move; the bar shown after a
  // move that throws the mate away (try again, show the solution) and the
  // one shown once the solution has been played (retry, home); the stars
  // the time bar still gives, with their pictures lit and unlit.
  platform::ScreenObject* HintBtn = nullptr;
  platform::ScreenObject* HintMark = nullptr;
  platform::ScreenObject* WrongMoveBar = nullptr;
  platform::ScreenObject* SolutionBar = nullptr;
  std::vector<platform::ScreenObject*> TimeStars;
  platform::Picture StarOn, StarOff;
  // The pause between two moves of a solution played on the board.
  float SolutionSeconds = 0.8f;
  // How long the last move of a match stays in view, once landed, before
  // the result is shown over the screen; the board takes no moves then.
  float EndPauseSeconds = 1.0f;
  // Looking back over a match that has ended, each left out when the
  // description gives none: the bar of step buttons (first, back, forward,
  // last: inert where they would not move), and in the move list's place
  // a row of ReviewSlots moves around the one in view, which sits on the
  // chip ReviewMoveMark. ReviewMoveTexts hold the moves from ReviewSlots - 1
  // before it to as many after it, the one in view in the middle; those
  // the row shows share its width, ReviewMoveMark's as wide as the chip.
  platform::ScreenObject* ReviewBar = nullptr;
  std::vector<platform::ScreenObject*> ReviewSteps;
  platform::ScreenObject* ReviewMoves = nullptr;
  std::vector<platform::ScreenObject*> ReviewMoveTexts;
  platform::ScreenObject* ReviewMoveMark = nullptr;
  std::int32_t ReviewSlots = 5;
  // The middle of the row at the start, before the first move.
  std::string ReviewStartText = "Start";

  PlayGameController();
  ~PlayGameController() override;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // The application around the screen; without one, a match plays with
  // the defaults and nothing is stored.
  void SetHost(GameHost* host);

  // --- set-up ---
  void GetAllCell();
  void ShowScreen();
  // Hidden for the menu, the match in play kept as it stands.
  void HideScreen();
  void InitNewMatch(const MapDataGame* ignored = nullptr);
  void NewGame();
  void InitBoardState();

  // --- moves by hand ---
  void SelectingThisCell(CellBase& S);
  // A piece dragged: it follows the finger with its targets marked; dropped
  // on a mark it moves there, anywhere else it goes back to its square.
  bool BeginDrag(CellBase& S);
  void DragTo(platform::Vec2 point);
  void EndDrag(platform::Vec2 point, bool cancelled);
  Chess_Usercontrol::PointList FindAllPossibleMove(const CellBase& S) const;
  void ShowTempMove(CellBase& S, const Chess_Usercontrol::PointList& targets);
  void ShowPhongCap();
  void ChosePhongCap(std::int32_t promote);
  // A tap beside the chooser or the back key: the pawn goes back where it
  // stood, with what it took, and the same side moves again.
  void CancelPhongCap();
  void HidePhongCap();
  void PromotePawn(std::int32_t type);
  void CountChessNumber();
  // The group a counter stands in with its piece's picture, shown only while
  // that kind has been taken; none when the counter stands in its row alone.
  platform::ScreenObject* CountKind(const platform::ScreenObject* counter) const;

  // --- the computer ---
  void ComputerMove();
  platform::Sequence ComputerThinking();
  void AiMove();

  // --- undo, clock, end ---
  std::int32_t TimeCount() const { return m_Time; }
  void TimeCount(std::int32_t seconds);
  void ShowTime(std::int32_t seconds);
  void StartTimeCount();
  void AddTime();
  // The time, the puzzle time bar and its stars as m_Time stands.
  void ShowClock();
  void StopTimeCount();
  void UndoClick();
  // Undo would take something back now (a popup over it aside).
  bool CanUndo() const;
  // The player's turn in a puzzle with no hint shown yet.
  bool CanHint() const;
  platform::Sequence delayUndo();
  void Undo();
  void EndGame();
  // The match just won set the mode's best time.
  bool NewBestTime() const { return newBestTime_; }
  // What the popup says of the match that has ended.
  ResultWords Result() const { return ResultText(CurrentGameMode, CurrentStatus, matchEnd_, IsMineWhite); }
  // The line under the board once the match has ended: how, and who won
  // ("Checkmate · you lose"), or the draw ("Draw by repetition").
  std::string EndLine() const;
  void ButtonPause();
  // The back key on the board: pause, or home while a solution plays.
  void BackKey();
  // The win popup's Next in a puzzle: the solve graded and the ladder moved
  // on to the next level. A match's time was kept as it was won.
  void SaveGame();

  // --- puzzles ---
  void ButtonHint();
  // After a move that throws the mate away, or on the card of a puzzle
  // drawn or lost: the move and what followed taken back, as undo does;
  // the puzzle goes on.
  void ButtonTryAgain();
  // The winning line played on the board from the position before the
  // wrong move to the mate; the puzzle is then over, not solved.
  void ButtonShowSolution();
  // The stars a solve now would get: by the clock, at most PuzzleStarsAtMost.
  int PuzzleStarsEarned() const;
  // The most a solve can still get, whatever the clock: two after a hint,
  // one while a move that threw the mate away stands, none once the
  // solution has been asked for or while the puzzle stands drawn or lost.
  int PuzzleStarsAtMost() const;

  // --- looking back over a match that has ended (review_display.cpp) ---
  // A match won, lost or drawn, or a puzzle whose solution was played:
  // the board shows its positions one by one and takes no moves, from the
  // final one on. Nothing of the match changes.
  void ButtonReview();
  void ReviewFirst();
  void ReviewBack();
  void ReviewForward();
  void ReviewLast();
  // `turns` forward (back when below 0), as a tap on the row of moves asks.
  void ReviewBy(std::int32_t turns);
  // The match's own final position again, with the result's popup (or the
  // bar after a solution) as before.
  void ReviewDone();

  // --- the match kept across a close of the game ---
  SavedMatch Snapshot() const;
  // Writes the match in play, when there is one to go on with.
  void SaveMatch();
  void ForgetSavedMatch();
  // The kept match, if there is one that reads; one that does not is
  // dropped with a line in the developer log.
  bool ReadSavedMatchFile(SavedMatch& match);
  // Whether a kept match that reads is one to go on with: its board one
  // play can leave, its level one of the ladder's (open, for a puzzle).
  bool KeptMatchFits(const SavedMatch& match, std::string& error) const;
  // Shows the screen with the kept match as it stood; false (and nothing
  // changed) when the match does not fit the board.
  bool ContinueMatch(const SavedMatch& match);

  // The square at a column and row; nullptr if the board has none.
  CellBase* CellAt(int column, int row) const;
  // The square that shows a square of the board.
  CellBase* CellOn(Chess_Usercontrol::BoardPoint square) const;
  // The square under a point of the screen, if any.
  CellBase* CellUnder(platform::Vec2 point) const;
  // The piece is drawn upside down, facing the far side of the table.
  bool Turned(const Chess_Usercontrol::ChessBase& piece) const;
  // The chooser or a popup covers the board.
  bool Covered() const;

  static void Register(platform::Registry& registry);

 private:
  // One turn of the undo history: what a move changed beyond the squares,
  // so that taking it back restores a captured piece and a promotion.
  struct TurnRecord {
    bool moved = false;
    Chess_Usercontrol::ChessBase* captured = nullptr;
    Chess_Usercontrol::ChessPieceType movedType = Chess_Usercontrol::ChessPieceType::Pawn;
  };

  void RecordMove(CellBase& from, CellBase& to, Chess_Usercontrol::ChessBase* captured,
                  Chess_Usercontrol::ChessPieceType movedType);
  // The piece on F moved to T on the squares and the board, gliding, into
  // the history; false when F shows no piece.
  bool MovePiece(CellBase& F, CellBase& T);
  void ClearSelection();
  // Shows the piece now on `to` gliding there from `from`, and `captured`
  // fading on `to`; FinishGlide puts an unfinished glide at its end.
  void Glide(const CellBase& from, CellBase& to, const Chess_Usercontrol::ChessBase* captured);
  void FinishGlide();
  void ShowStatus();
  // Selects the piece on S and marks its targets.
  void Select(CellBase& S);
  // The targets offered for the piece on S: those of its movement rules,
  // or with LegalMovesOnly only those that leave the own king safe.
  Chess_Usercontrol::PointList OfferedMoves(const CellBase& S) const;
  // With LegalMovesOnly, a tap or a drop of the selected piece on a square
  // its rules allow but that leaves its own king attacked: the line under
  // the board says why for two seconds of game time or until it next
  // changes. True when the square was refused so.
  bool RefuseUnsafeMove(const CellBase& target);
  // Taps on the board are taken now.
  bool TakesTaps() const;
  // The undo button takes moves back in this match against the computer
  // or between two people.
  bool TakesBack() const;
  // One ply taken back, with its position in the match's history.
  void UndoPly();
  // The board's text, the line under it and the kept match once a takeback is done.
  void ShowTakenBack();
  // Two players across a table: side 2's pieces, counters and clock face it.
  bool FacesFarSide() const;
  // What the settings' switches change on the screen in front: the undo
  // button, and the far side's pieces turned or not.
  void ShowSwitches();
  // ShowScreen's parts that do not depend on the match.
  void ShowScreenParts();
  // The undo, pause and hint buttons dimmed and inert while a press would do
  // nothing.
  void ShowButtonsUsable();
  // Puts the last-move and king marks where the position now calls for them.
  void ShowBoardMarks();
  // The marks of a move from `from` to `to` (none for nullptr) and of each
  // king that `board` leaves attacked.
  void ShowMarks(const Chess_Usercontrol::BoardState& board, const CellBase* from, const CellBase* to);
  // The counters and the material lead of `board`, reached by `plies`.
  void ShowCounts(const Chess_Usercontrol::BoardState& board, std::span<const Ply> plies);
  // The counters, the board's marks and the move list, as the position and
  // the history now stand.
  void ShowMatchState();
  void ShowMoveList();
  // What depends on which side is drawn white: the coordinates and where
  // the rows of counters stand.
  void ShowSides();
  // The near side's clock, where it is called for.
  void ShowNearClock();
  // The history of the match, in board squares.
  std::vector<PlayedTurn> PlayedTurns() const;
  void PlaceMark(platform::ScreenObject* mark, const CellBase* cell);
  void StopPendingWork();
  // The screen left for the menu: the match stopped where it stands and kept.
  void LeaveMatch();
  // The sound of a move that has not ended the match: a check, a capture
  // or a quiet move.
  void SoundMove(Chess_Usercontrol::ChessSide mover, bool captured);
  void Finish(Chess_Usercontrol::GameStatus result, MatchEnd end);
  // The result's popup and the advert offered with it, once the last move
  // has landed and stood a moment.
  platform::Sequence ShowResult();
  // The match has ended: won, lost or drawn.
  bool Over() const;
  // Nothing is left to play or pause: the match has ended, or a puzzle's
  // solution has been asked for.
  bool AttemptOver() const;
  // Ends the match when the rules' verdict on the position `justMoved`
  // left calls for it; true when it did.
  bool JudgeMove(Chess_Usercontrol::ChessSide justMoved);
  platform::Sequence WaitForBook();
  // The popup that tells the result of the match that has ended.
  PopUp ResultPopup() const;
  std::string Placement() const;
  void ShowBoardText();

  // --- the review (review_display.cpp) ---
  // Goes to `step`, gliding the piece of a single turn on or back.
  void ReviewTo(std::ptrdiff_t step);
  // The board, its marks, the counters and the row of moves at the step in view.
  void ShowReviewed();
  // The row of moves around the step in view, laid out on the row's slots.
  void ShowReviewMoves();
  // The review's parts hidden and the move list back; nothing redrawn.
  void CloseReview();
  // The arrow keys step through the review and the back key ends it.
  void ReviewKeys();

  // --- puzzles (puzzle_help.cpp) ---
  // What the mate search needs to know of the puzzle in play, copied into
  // the work handed to a worker: the position of side 1's first turn, the
  // moves side 1 had there for the mate once known, and the moves made.
  struct PuzzleLine {
    Chess_Usercontrol::BoardState first;
    std::optional<int> moves;
    int made = 0;
    // Side 1's moves left for the mate (0: none), found from `first` when
    // not known yet.
    int MovesLeft(const std::atomic<bool>* cancel) const;
  };
  // Side 1's moves made in the match so far.
  int PlayerMovesMade() const;
  // A move that threw the forced mate away is on the board.
  bool WrongMoveStands() const;
  // The puzzle has ended drawn or lost: it was missed, not solved.
  bool PuzzleMissed() const;
  // Try again or the solution may go back to the move that missed the mate.
  bool CanGoBackToMiss() const;
  // The turn of the move that threw the mate away: the one judged so, or
  // side 1's last move.
  std::size_t MissedTurn() const;
  // A missed puzzle plays on again: not ended, its clock running.
  void ReopenMissedPuzzle();
  PuzzleLine Line() const;
  // Side 1's first turn begins on `first`: the moves it has there for the
  // mate are found.
  void BeginPuzzle(const Chess_Usercontrol::BoardState& first);
  // The puzzle's part of the line under the board: until side 1's first
  // turn, that the computer moves first; then the goal ("Mate in 2", once
  // the search has found it, counting down as side 1 moves) and whose move
  // it is by the colours drawn ("White to move", or "White in check").
  std::string PuzzleTurnText(bool check) const;
  // Side 1's moves left for the mate while no wrong move stands; 0 when not
  // known yet or out of reach.
  int GoalMovesLeft() const;
  // A kept puzzle goes on: its first turn as it was, and the help given.
  void ContinuePuzzle(const SavedMatch& m);
  // Side 1 has moved: whether the move keeps the forced mate is found.
  void CheckPuzzleMove();
  // The computer's answer in a puzzle: its defence against the mate.
  void StartPuzzleReply();
  // Runs `work` (given the cancel flag) on a worker and hands its result to
  // `deliver` on the main thread, unless the match was set up again or a
  // move was taken back meanwhile.
  template <class Work, class Deliver>
  void PuzzleWork(Work work, Deliver deliver);
  void ResetPuzzle();
  void ShowPuzzleParts();
  void ShowTimeStars();
  void HideHint();
  // A takeback that reaches below the wrong move ends what it set off.
  void TakenBack();
  // Plies taken back, half a second apart, until `turns` remain.
  platform::Sequence TakeBackTo(std::size_t turns);
  platform::Sequence PlaySolution();
  // A move of either side on the squares and the board, as a solution plays it.
  void PlayLineMove(const Chess_Usercontrol::MateMove& move);
  // A solve is graded into the level's record, the better grade kept.
  void GradePuzzle();

  struct PuzzleState {
    std::optional<int> moves;  // side 1's moves for the mate from its first turn
    Chess_Usercontrol::BoardState first;
    bool started = false;                  // side 1's first turn has come
    std::optional<std::size_t> wrongTurn;  // the turn of a move that threw the mate away
    bool hinted = false;
    bool solutionShown = false;
    bool solutionPlayed = false;
    std::optional<std::vector<Chess_Usercontrol::MateMove>> solution;  // delivered by its worker
    std::uint64_t generation = 0;  // a new match or a takeback: older work is dropped
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  };
  PuzzleState puzzle_;

  GameHost* host_;
  std::unique_ptr<Chess_Usercontrol::BackgroundMoveChooser> chooser_;
  std::vector<TurnRecord> turns_;
  CellBase* dragFrom_ = nullptr;
  CellBase* selectedByTouch_ = nullptr;  // the piece the touch under way selected as it began
  bool dropping_ = false;  // a dragged piece lands where the finger left it
  CellBase* glideTo_ = nullptr;
  MatchEnd matchEnd_ = MatchEnd::None;
  bool newBestTime_ = false;
  // Takebacks against the computer in this match: one is enough to keep no
  // best time.
  int takebacks_ = 0;
  // The random source as the computer's turn began.
  std::string turnRandom_;
  bool facesFarSide_ = false;  // as the pieces were last drawn
  int refusals_ = 0;           // refused moves told so far: only the latest one's time ends its line
  // The rows of counters' places in the description: top, then bottom.
  std::vector<platform::Vec2> countRowPlaces_;
  std::optional<MatchReview> review_;
  // The places of each row's kinds of taken pieces, from the first on: the
  // kinds taken fill them in order (ChessWhiteCount's row, then ChessBlackCount's).
  std::array<std::vector<platform::Vec2>, 2> kindPlaces_;
};

}  // namespace game
