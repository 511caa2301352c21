// The star leaderboard on the shipped screens: the star total from the star
// flags, the reports and the leaderboard screen through a recording client,
// and the local client with its file, panel and sign-in notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "platform/runtime.h"
#include "services/game_center_script.h"
#include "services/leaderboard_panel.h"
#include "services/local_games_services.h"
#include "shipped_screens.h"

namespace {

using services::GameCenterScript;
using services::GPGSIds;
using services::LocalGamesServices;
using services::ScoreReport;

// Records every call; completions are handed out when the test says.
class RecordingGamesClient : public services::GamesServicesClient {
 public:
  // The calls go into one list in the order they come, so a test can check the order of sign-in,
  // report and show as well as their number.
  void Activate() override { calls.push_back("activate"); }
  void Authenticate(services::SignInInteractivity, std::function<void(bool)> done) override {
    calls.push_back("sign in");
    // The completion is kept rather than called, so after this the caller is still waiting for its
    // answer until a test calls Complete.
    pending.push_back(std::move(done));
  }
  void ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> done) override {
    calls.push_back("report " + std::to_string(score) + " " + id);
    pending.push_back(std::move(done));
  }
  void ShowLeaderboardUI(const std::string& id) override { calls.push_back("show " + id); }
  // Gives every waiting completion the same result, sign-ins and reports alike, then forgets them
  // so that a second Complete does not answer them again. A sign-in left open by Main is therefore
  // answered together with the first report.
  void Complete(bool success) {
    for (auto& done : pending) done(success);
    pending.clear();
  }
  std::vector<std::string> calls;
  std::vector<std::function<void(bool)>> pending;
};

class LeaderboardTest : public shell_testing::ShippedScreens {
 protected:
  void TearDown() override {
    ShippedScreens::TearDown();
    // The client set here is static state that outlasts a test, while the clients are locals of
    // the test bodies. Clearing it keeps the next test from starting with a pointer to one that is
    // gone.
    GameCenterScript::UseClient(nullptr);
  }
  // The main screen set, its first frame run.
  GameCenterScript& Main() {
    Start(1);
    // Sign-in happens in the first frame, not in Start, so a recording client holds one unanswered
    // sign-in when Main returns.
    Frames(1);
    EXPECT_TRUE(GameCenterScript::Instance);
    return *GameCenterScript::Instance;
  }
  std::string ReportFile() const {
    std::string text, error;
    // The result of the read is not looked at: a report file that was not written comes back as
    // empty text, which the failing-report test relies on.
    runtime->Data().Read(LocalGamesServices::kFile, text, error);
    return text;
  }
};

// Within a level the highest flag counts and the flags are not added up: L4S1 with L4S3 gives 3,
// not 4. The last case adds 3 for level 0, 2 for level 1, 0 for level 2 and 1 for level 299, which
// makes 6. Index 300 still counts, 301 does not.
TEST_F(LeaderboardTest, TheStarTotalTakesEachLevelsHighestFlagUpToLevel300) {
  const std::string stars = GPGSIds::leaderboard_stars;
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    int total;
  };
  for (const Case& c : std::vector<Case>{
           {"no flags", {}, 0},
           {"level 4 with 1 and 3 stars", {"L4S1", "L4S3"}, 3},
           {"level index 300", {"L300S2"}, 2},
           {"past the fixed bound", {"L301S3"}, 0},
           {"several levels, 0 stars among them", {"L0S3", "L0S0", "L1S2", "L2S0", "L299S1"}, 6},
       }) {
    // The runtime goes before its data folder is removed, and each case then starts with empty
    // storage. Flags left from the case before would otherwise add to this total.
    runtime.reset();
    std::filesystem::remove_all(data);
    RecordingGamesClient client;
    GameCenterScript::UseClient(&client);
    GameCenterScript& script = Main();
    for (const std::string& key : c.flags) runtime->Prefs().SetInt(key, 1);
    // Drops the activation and sign-in that Main caused, so that only the report made by SumStar
    // itself is compared below.
    client.calls.clear();
    EXPECT_EQ(script.SumStar(), c.total) << c.what;
    EXPECT_EQ(client.calls, std::vector<std::string>{"report " + std::to_string(c.total) + " " + stars}) << c.what;
  }
}

TEST_F(LeaderboardTest, TheStarTotalCountsTheGradesTheStoredProgressHolds) {
  // Progress graded before the flags were written at the solve carries
  // grades whose flags are missing; a flag higher than the stored grade (a
  // replay once stored the lower one) still counts.
  struct Case {
    const char* what;
    int solved, stars;  // the first `solved` levels graded with `stars`
    std::vector<std::string> flags;
    int total;
  };
  // For each level the higher of stored grade and flag counts. In the first case 45 levels of 3
  // give 135 and the five flags add nothing; in the second, level 0 takes 3 from its flag and
  // level 1 takes 1 from its grade, which makes 4.
  for (const Case& c : std::vector<Case>{
           {"45 levels of three stars, flags for five", 45, 3, {"L40S3", "L41S3", "L42S3", "L43S3", "L44S3"}, 135},
           {"two levels of one star, a flag of three for the first", 2, 1, {"L0S3"}, 4},
           {"nothing solved", 0, 0, {}, 0},
       }) {
    SCOPED_TRACE(c.what);
    runtime.reset();
    std::filesystem::remove_all(data);
    RecordingGamesClient client;
    GameCenterScript::UseClient(&client);
    // This first start only gives access to the stored values. Main starts the set again below, so
    // that it loads with the progress already in place.
    Start(1);
    std::string progress;
    // Builds 15 maps of 20 levels, 300 in all. A "*" opens each map and each level adds three
    // numbers: with two levels solved at one star the text begins "*+1-1-1+1-1-1+1-0-0+0-0-0". The
    // level right after the solved ones differs from the rest in its first number.
    for (int map = 0; map < 15; ++map) {
      progress += "*";
      for (int p = 0; p < 20; ++p) {
        const int level = map * 20 + p;
        progress += level < c.solved ? "+1-" + std::to_string(c.stars) + "-1" : level == c.solved ? "+1-0-0" : "+0-0-0";
      }
    }
    runtime->Prefs().SetText("USER_DATA", progress);
    for (const std::string& key : c.flags) runtime->Prefs().SetInt(key, 1);
    Main();
    client.calls.clear();
    Press("Leaderboard");
    EXPECT_EQ(client.calls, (std::vector<std::string>{"report " + std::to_string(c.total) + " " + GPGSIds::leaderboard_stars,
                                                      std::string("show ") + GPGSIds::leaderboard_stars}));
    runtime.reset();  // before the client it uses goes
  }
}

// One runtime serves all the steps, so flags add up from step to step: 3 from L0S3, then 5 once
// L1S2 is set. The second opening sends no report because 3 was taken; the fourth sends 5 again
// because the third step's report failed.
TEST_F(LeaderboardTest, TheTotalIsReportedAgainOnlyWhenItChangedOrTheLastReportFailed) {
  RecordingGamesClient client;
  GameCenterScript::UseClient(&client);
  Main();
  const std::string show = std::string("show ") + GPGSIds::leaderboard_stars;
  auto report = [](int total) { return "report " + std::to_string(total) + " " + GPGSIds::leaderboard_stars; };
  struct Step {
    const char* what;
    std::vector<std::string> flagsBefore;
    bool reportSucceeds;
    std::vector<std::string> calls;
  };
  for (const Step& step : std::vector<Step>{
           {"the first opening", {"L0S3"}, true, {report(3), show}},
           {"the same total", {}, true, {show}},
           {"a level graded since", {"L1S2"}, false, {report(5), show}},
           {"the failed total again", {}, true, {report(5), show}},
           {"taken this time", {}, true, {show}},
       }) {
    SCOPED_TRACE(step.what);
    for (const std::string& key : step.flagsBefore) runtime->Prefs().SetInt(key, 1);
    client.calls.clear();
    Press("Leaderboard");
    EXPECT_EQ(client.calls, step.calls);
    // Answered only after the calls are compared, since a total counts as taken through its
    // completion and not through the call. In the first step this also answers the sign-in left
    // open by Main.
    client.Complete(step.reportSucceeds);
  }
}

// The total must be exactly 1, from L8S1 alone. Counting the 2 stored in L7S3 would add 3, and
// accepting the text "1" in L8S2 would raise level 8 to 2.
TEST_F(LeaderboardTest, OnlyAFlagReadingOneCounts) {
  RecordingGamesClient client;
  GameCenterScript::UseClient(&client);
  GameCenterScript& script = Main();
  runtime->Prefs().SetInt("L7S3", 2);
  runtime->Prefs().SetText("L8S2", "1");
  runtime->Prefs().SetInt("L8S1", 1);
  EXPECT_EQ(script.SumStar(), 1);
}

TEST_F(LeaderboardTest, SignInAtStartThenTheMenuButtonPostsTheTotalBeforeTheScreenOpens) {
  RecordingGamesClient client;
  GameCenterScript::UseClient(&client);
  Start(1);
  // Activation belongs to the loading of the set and sign-in to the first frame, so the two are
  // checked on either side of Frames(1).
  EXPECT_EQ(client.calls, std::vector<std::string>{"activate"});
  Frames(1);
  EXPECT_EQ(client.calls, (std::vector<std::string>{"activate", "sign in"}));
  client.Complete(false);  // a refused sign-in is not reported
  runtime->Prefs().SetInt("L0S3", 1);
  runtime->Prefs().SetInt("L1S2", 1);
  // The sign-in was refused, yet the button still reports 3 + 2 = 5 and opens the screen: neither
  // step waits for a successful sign-in.
  Press("Leaderboard");
  EXPECT_EQ(client.calls,
            (std::vector<std::string>{"activate", "sign in", std::string("report 5 ") + GPGSIds::leaderboard_stars,
                                      std::string("show ") + GPGSIds::leaderboard_stars}));
}

TEST_F(LeaderboardTest, AFailedReportWritesTheLogLineAndASuccessNothing) {
  RecordingGamesClient client;
  GameCenterScript::UseClient(&client);
  GameCenterScript& script = Main();
  const std::size_t before = runtime->Log().Recent().size();
  script.UpdateScore(4);
  client.Complete(true);
  EXPECT_EQ(runtime->Log().Recent().size(), before);
  // The same score must reach the client again although it was just taken. UpdateScore does not
  // skip a repeated total; if it did, no completion would be waiting and the failure below would
  // write no line.
  script.UpdateScore(4);
  client.Complete(false);
  EXPECT_EQ(runtime->Log().Recent().back(), "Failed to authenticate");
}

TEST_F(LeaderboardTest, ASecondMainSetKeepsTheFirstObjectAndItsButtonReachesIt) {
  RecordingGamesClient client;
  GameCenterScript::UseClient(&client);
  GameCenterScript& first = Main();
  // Going through another set and back loads the main set a second time while the first object is
  // still alive, which is the situation that could leave two of them.
  runtime->LoadScreenSet(0);
  runtime->LoadScreenSet(1);
  ASSERT_EQ(runtime->Error(), "");
  // A second object would sign in during its first frame, so a frame has to run before the
  // sign-ins are counted.
  Frames(1);
  EXPECT_EQ(GameCenterScript::Instance, &first);
  // The object of the second set is gone; the first was activated and signed in once.
  int objects = 0;
  for (const auto& root : runtime->Roots()) objects += root->name == "GameCenter";
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(std::count(client.calls.begin(), client.calls.end(), "activate"), 1);
  EXPECT_EQ(std::count(client.calls.begin(), client.calls.end(), "sign in"), 1);
  client.calls.clear();
  Press("Leaderboard");
  // With no flags the total is 0, which has not been reported yet, so one press makes a report and
  // a show. A button tied to the object that is gone would make neither.
  EXPECT_EQ(client.calls.size(), 2u);
}

// --- the local client ---

TEST_F(LeaderboardTest, TheLocalClientSignsInOnceWithANoticeThatGoesAway) {
  // No client is set here, so the script works with the local one.
  Start(1);
  EXPECT_FALSE(Shown("SignInPanel"));
  Frames(1);
  EXPECT_TRUE(Shown("SignInPanel"));
  EXPECT_EQ(Text("SignInText"), "Signed in as Player");
  // Held game time does not keep it up.
  runtime->Time().SetTimeScale(0);
  // The notice is still up after 110 more frames and gone after 130. Other tests run 130 frames
  // after Main to be rid of it.
  Frames(110);
  EXPECT_TRUE(Shown("SignInPanel"));
  Frames(20);
  EXPECT_FALSE(Shown("SignInPanel"));
  runtime->Time().SetTimeScale(1);
  // Asking again after the first sign-in must not bring the notice back.
  GameCenterScript::Instance->Initialize();
  Frames(1);
  EXPECT_FALSE(Shown("SignInPanel"));
}

TEST_F(LeaderboardTest, TheLocalPanelListsTheBestTotalAndEachReportAndHoldsGameTime) {
  Main();
  Frames(130);  // the sign-in notice has gone
  runtime->Prefs().SetInt("L0S3", 1);
  Press("Leaderboard");
  EXPECT_TRUE(Shown("LeaderboardPanel"));
  EXPECT_EQ(runtime->Time().TimeScale(), 0);
  EXPECT_EQ(Text("LeaderboardBest"), "3");
  // The date comes from the system clock, so only its form is checked; the score follows after
  // three spaces.
  const std::regex line(R"(\d{4}-\d{2}-\d{2}   3)");
  EXPECT_TRUE(std::regex_match(Text("LeaderboardReports"), line)) << Text("LeaderboardReports");
  Press("LeaderboardClose");
  EXPECT_FALSE(Shown("LeaderboardPanel"));
  EXPECT_EQ(runtime->Time().TimeScale(), 1);

  // A lower total later: the best stays, both reports are listed, newest first.
  runtime->Prefs().DeleteKey("L0S3");
  // The old flag had to be deleted first, because the highest flag wins: with L0S3 still set the
  // total would stay 3 and no second report would be made.
  runtime->Prefs().SetInt("L0S1", 1);
  Press("Leaderboard");
  EXPECT_EQ(Text("LeaderboardBest"), "3");
  const std::regex two(R"(\d{4}-\d{2}-\d{2}   1\n\d{4}-\d{2}-\d{2}   3)");
  EXPECT_TRUE(std::regex_match(Text("LeaderboardReports"), two)) << Text("LeaderboardReports");
  // The file keeps reports oldest first, 3 before 1, the reverse of the panel. Each line holds the
  // leaderboard, score and date with tabs between them.
  EXPECT_TRUE(std::regex_match(ReportFile(),
                               std::regex(std::string(GPGSIds::leaderboard_stars) + R"(\t3\t\d{4}-\d{2}-\d{2}\n)" +
                                          GPGSIds::leaderboard_stars + R"(\t1\t\d{4}-\d{2}-\d{2}\n)")))
      << ReportFile();
}

TEST_F(LeaderboardTest, ThePanelFitsWhatItLists) {
  Main();
  Frames(130);
  const platform::Rect empty = runtime->RectOf(*runtime->Find("LeaderboardBox"));
  {
    // Its reports fail, so the panel opens with nothing to list. The frame lets the completion
    // arrive while this client exists, and the client is unset before the block ends so that the
    // script does not keep a pointer to it.
    LocalGamesServices failing(*runtime, GameCenterScript::Instance, true);
    GameCenterScript::UseClient(&failing);
    GameCenterScript::Instance->Showleaderboard();
    Frames(1);
    GameCenterScript::UseClient(nullptr);
  }
  EXPECT_EQ(Text("LeaderboardReportsLabel"), "No reports yet");
  EXPECT_FLOAT_EQ(runtime->RectOf(*runtime->Find("LeaderboardBox")).h, empty.h);
  Press("LeaderboardClose");
  // One line a report, up to the eight listed: the box grows by a line each,
  // and the list always lies between the label above it and the button below.
  for (int reports = 1; reports <= 9; ++reports) {
    // Each round adds one star on a further level, so the total equals the round number.
    runtime->Prefs().SetInt(services::StarFlagKey(reports, 1), 1);  // a new total: a total taken is not reported again
    GameCenterScript::Instance->Showleaderboard();
    Frames(1);
    // The ninth round checks the limit: nine reports exist but eight are listed, so the box stays
    // 8 * 36 = 288 higher than the empty one.
    const int lines = std::min(reports, 8);
    const platform::Rect box = runtime->RectOf(*runtime->Find("LeaderboardBox"));
    const platform::Rect label = runtime->RectOf(*runtime->Find("LeaderboardReportsLabel"));
    const platform::Rect list = runtime->RectOf(*runtime->Find("LeaderboardReports"));
    const platform::Rect close = runtime->RectOf(*runtime->Find("LeaderboardClose"));
    EXPECT_EQ(Text("LeaderboardReportsLabel"), "Recent reports");
    EXPECT_FLOAT_EQ(box.h, empty.h + 36.0f * float(lines)) << reports;
    EXPECT_FLOAT_EQ(box.y + box.h / 2, 640) << reports;  // centred on the screen
    // y grows downwards, so these checks follow the order label, list, button, box edge. The label
    // may reach one unit into the list.
    EXPECT_LE(label.y + label.h, list.y + 1) << reports;
    EXPECT_FLOAT_EQ(list.h, 36.0f * float(lines)) << reports;
    EXPECT_LE(list.y + list.h, close.y) << reports;
    EXPECT_LE(close.y + close.h, box.y + box.h) << reports;
    EXPECT_GE(runtime->RectOf(*runtime->Find("LeaderboardTitle")).y, box.y) << reports;
    Press("LeaderboardClose");
  }
}

TEST_F(LeaderboardTest, TheSignInNoticeIsSeenOnTheMenuAloneAndCoversNothingThere) {
  auto overlaps = [](const platform::Rect& a, const platform::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  auto within = [](const platform::ScreenObject* o, const platform::ScreenObject& notice) {
    // Starts at the object itself, so the notice counts as being within the notice.
    for (; o; o = o->Parent())
      if (o == &notice) return true;
    return false;
  };
  // The screens a player can reach while the notice is up: on the menu it
  // is seen and overlaps no button, text or picture but the background; on
  // any other it is not seen at all.
  const std::vector<std::vector<const char*>> ways = {{}, {"OnePlayer"}, {"TwoPlayers"}, {"Puzzles"}};
  for (const auto& way : ways) {
    // Each way begins with a fresh start, because the notice goes away by itself after a while.
    Start(1);
    Frames(1);
    for (const char* press : way) Press(press);
    Frames(1);
    ASSERT_TRUE(Shown("SignInPanel"));
    const platform::ScreenObject& notice = *runtime->Find("SignInPanel");
    const platform::Rect place = runtime->RectOf(notice);
    // On the other screens the notice is still shown, as the assertion above requires, but its
    // opacity is 0. Being shown and being seen are therefore checked apart.
    const bool seen = runtime->OpacityOf(notice) > 0;
    EXPECT_EQ(seen, way.empty()) << way.size() << " presses";
    if (!seen) continue;
    std::function<void(const platform::ScreenObject&)> visit = [&](const platform::ScreenObject& o) {
      // Returning here leaves out the whole branch below a hidden or fully transparent object.
      if (!o.shown || runtime->OpacityOf(o) <= 0) return;
      // An object that only groups others draws nothing and may lie under the notice; its children
      // are still visited. A button counts even without picture or text, since it takes presses.
      const bool draws = o.button || (o.picture && o.picture->color.a > 0) || (o.text && !o.text->text.empty());
      if (draws && o.name != "Background" && !within(&o, notice)) {
        EXPECT_FALSE(overlaps(place, runtime->RectOf(o))) << o.Path();
      }
      for (const auto& child : o.Children()) visit(*child);
    };
    for (const auto& root : runtime->Roots()) visit(*root);
  }
}

TEST_F(LeaderboardTest, LocalCompletionsComeInALaterFrameNeverInsideTheCall) {
  Main();
  // An empty type is enough, as the client only needs the address of some owner.
  struct Owner {
  } owner;
  std::vector<std::pair<bool, int>> seen;  // success, frames run when it came
  int frames = 0;
  for (bool fail : {false, true}) {
    LocalGamesServices client(*runtime, &owner, fail, [] { return std::string("2031-04-05"); });
    frames = 0;
    client.ReportScore(7, "board", [&](bool ok) { seen.emplace_back(ok, frames); });
    // On the second pass the one entry is that of the first pass, so in both passes the call
    // itself must have added nothing.
    EXPECT_EQ(seen.size(), fail ? 1u : 0u);
    // Held game time does not hold the completion.
    runtime->Time().SetTimeScale(0);
    Frames(1);
    // Set between the two frames to tell them apart: a completion in the first frame records 0,
    // one in the second records 1. The second frame would also reveal a completion that came
    // twice.
    frames = 1;
    Frames(1);
    runtime->Time().SetTimeScale(1);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}}));
  // Only the successful report reached the file.
  EXPECT_EQ(ReportFile(), "board\t7\t2031-04-05\n");
}

TEST_F(LeaderboardTest, FailingLocalReportsLogTheLineAndWriteNothing) {
  Main();
  LocalGamesServices failing(*runtime, GameCenterScript::Instance, true);
  GameCenterScript::UseClient(&failing);
  runtime->Prefs().SetInt("L3S2", 1);
  GameCenterScript::Instance->Showleaderboard();
  // The failure must not be logged inside the call, only once the next frame has delivered the
  // completion.
  EXPECT_FALSE(LogHas("Failed to authenticate"));
  Frames(1);
  EXPECT_TRUE(LogHas("Failed to authenticate"));
  EXPECT_EQ(ReportFile(), "");
  // Without a successful report the best total is a dash, not 0, since 0 is a score that can be
  // reported.
  EXPECT_EQ(Text("LeaderboardBest"), "-");
  EXPECT_EQ(Text("LeaderboardReports"), "");
}

TEST_F(LeaderboardTest, TheReportFileSkipsDamagedLinesAndKeepsTheLatestReports) {
  Main();
  std::string error;
  ASSERT_TRUE(runtime->Data().Write(LocalGamesServices::kFile,
                                    "a\t5\t2030-01-02\n"
                                    "a\t-1\t2030-01-02\n"                    // negative
                                    "a\t5x\t2030-01-02\n"                    // not a number
                                    "a\t5\t2030-1-02\n"                      // not a date
                                    "a\t5\n"                                 // too few fields
                                    "\t5\t2030-01-02\n"                      // no leaderboard
                                    "a\t99999999999999999999\t2030-01-02\n"  // too large
                                    "b\t9\t2030-01-03\tmore\n"               // too many fields
                                    "\n"
                                    "b\t6\t2030-01-03",  // no line end
                                    error));
  LocalGamesServices client(*runtime, this, false, [] { return std::string("2031-04-05"); });
  // The last line counts although it has no line end, and the empty line is passed over without
  // being counted as damaged. That leaves two reports and seven damaged lines out of ten.
  EXPECT_EQ(client.Reports(), (std::vector<ScoreReport>{{"a", 5, "2030-01-02"}, {"b", 6, "2030-01-03"}}));
  EXPECT_TRUE(LogHas("games services: 7 damaged line(s) of leaderboard.txt skipped"));

  // Together with the two reports read from the file this makes kKeep + 2, so the two oldest must
  // drop out and the list must begin with score 0. The completions are empty, which the client has
  // to accept.
  for (std::size_t i = 0; i < LocalGamesServices::kKeep; ++i) client.ReportScore(static_cast<int>(i), "a", {});
  const std::vector<ScoreReport> kept = client.Reports();
  ASSERT_EQ(kept.size(), LocalGamesServices::kKeep);
  EXPECT_EQ(kept.front().score, 0);
  EXPECT_EQ(kept.back().score, static_cast<std::int64_t>(LocalGamesServices::kKeep) - 1);
  // Lets the completions that are due in a later frame come while the client still exists.
  Frames(1);
}

TEST_F(LeaderboardTest, TheReportFileFormatReadsBackWhatItWrites) {
  const std::vector<ScoreReport> reports{{"x", 0, "2030-01-02"}, {"y", 900, "1999-12-31"}};
  // Starts at 1 so that the check for 0 proves that ReadReports sets the count itself and does not
  // add to what it is given.
  std::size_t damaged = 1;
  EXPECT_EQ(LocalGamesServices::ReadReports(LocalGamesServices::WriteReports(reports), damaged), reports);
  EXPECT_EQ(damaged, 0u);
  EXPECT_TRUE(std::regex_match(LocalGamesServices::SystemDate(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
}

}  // namespace
