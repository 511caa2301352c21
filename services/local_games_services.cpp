/*
 * Keeps score reports in a text file and answers sign-in and report requests without a network. A
 * report passes from ReportScore through Reports and ReadReports, is appended, and goes back to
 * disk through WriteReports; ShowLeaderboardUI reads the same file and sends a summary to the
 * current panel. Results reach callers through Complete, which queues them for DeliverCompletions.
 * The file is read afresh each time, so no list of reports is held in memory between calls.
 */
#include "services/local_games_services.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>

#include "platform/runtime.h"
#include "base/split_text.h"
#include "services/leaderboard_panel.h"

namespace services {
namespace {

// Checks the shape only, not the calendar: "2024-99-99" passes. The length test comes first
// because the indexes below rely on it.
bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

LocalGamesServices::LocalGamesServices(platform::Runtime& runtime, const void* owner, bool failReports, Today today)
    : runtime_(runtime), owner_(owner), failReports_(failReports), today_(std::move(today)) {}

void LocalGamesServices::Complete(std::function<void(bool)> done, bool ok) {
  completions_.emplace_back(std::move(done), ok);
  // Only the first completion in an empty queue starts a sequence; later ones join the queue and
  // are delivered by that same sequence.
  if (completions_.size() == 1) runtime_.Time().Start(owner_, DeliverCompletions());
}

platform::Sequence LocalGamesServices::DeliverCompletions() {
  co_await platform::NextFrame{};
  // The queue is emptied before any callback runs. A callback that makes a new request therefore
  // adds to a fresh queue and starts its own sequence, without disturbing this loop.
  for (auto& [done, ok] : std::exchange(completions_, {}))
    if (done) done(ok);
}

void LocalGamesServices::Activate() { runtime_.Log().Line("games services: local client activated"); }

void LocalGamesServices::Authenticate(SignInInteractivity, std::function<void(bool)> done) {
  // The flag is set only when there is a panel to show the notice, so a sign-in without one leaves
  // the notice for a later call. The result is true either way.
  if (!signInShown_ && LeaderboardPanel::Current) {
    signInShown_ = true;
    LeaderboardPanel::Current->ShowSignIn();
  }
  Complete(std::move(done), true);
}

void LocalGamesServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool)> done) {
  bool ok = false;
  if (!failReports_) {
    std::vector<ScoreReport> reports = Reports();
    reports.push_back({leaderboardId, score, today_()});
    // Reports are oldest first, so the excess is cut from the front: with 101 reports the first
    // goes and the last 100 stay.
    if (reports.size() > kKeep) reports.erase(reports.begin(), reports.end() - kKeep);
    std::string error;
    ok = runtime_.Data().Write(kFile, WriteReports(reports), error);
    if (!ok) runtime_.Log().Line("games services: " + error);
  }
  Complete(std::move(done), ok);
}

void LocalGamesServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  LeaderboardPanel* panel = LeaderboardPanel::Current;
  if (!panel) {
    runtime_.Log().Line("games services: no leaderboard panel in this screen set");
    return;
  }
  std::vector<ScoreReport> reports = Reports();
  // Filtering keeps the file's order, which the newest-first listing below depends on.
  std::erase_if(reports, [&](const ScoreReport& r) { return r.leaderboardId != leaderboardId; });
  std::string best = "-";
  // The best is sought among all reports of this leaderboard, so it may come from one too old to
  // be listed.
  if (!reports.empty())
    best = std::to_string(std::max_element(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
                            return a.score < b.score;
                          })->score);
  std::string lines;
  const std::size_t listed = std::min(reports.size(), kListed);
  for (std::size_t i = 0; i < listed; ++i) {
    // Counts back from the end: of 10 reports, i = 0 takes index 9 and i = 7 takes index 2.
    const ScoreReport& r = reports[reports.size() - 1 - i];
    lines += (i ? "\n" : "") + r.date + "   " + std::to_string(r.score);
  }
  panel->Show(best, lines);
}

std::vector<ScoreReport> LocalGamesServices::Reports() const {
  std::string text, error;
  std::filesystem::path path;
  std::error_code ignored;
  // A missing file is normal before the first report, so it is ruled out here and never reaches
  // the log as a read error.
  if (!runtime_.Data().Resolve(kFile, path, error) || !std::filesystem::exists(path, ignored)) return {};
  if (!runtime_.Data().Read(kFile, text, error)) {
    runtime_.Log().Line("games services: " + error);
    return {};
  }
  std::size_t damaged = 0;
  std::vector<ScoreReport> reports = ReadReports(text, damaged);
  if (damaged)
    runtime_.Log().Line("games services: " + std::to_string(damaged) + " damaged line(s) of " + std::string(kFile) +
                        " skipped");
  return reports;
}

std::string LocalGamesServices::SystemDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "";
  // A four-digit year gives exactly 10 characters. The fallback has the same shape, so IsDate
  // accepts it when the report is read back.
  if (!localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y-%m-%d", &local) != 10) return "0000-00-00";
  return text;
}

std::string LocalGamesServices::WriteReports(const std::vector<ScoreReport>& reports) {
  std::string text;
  for (const ScoreReport& r : reports) text += r.leaderboardId + "\t" + std::to_string(r.score) + "\t" + r.date + "\n";
  return text;
}

std::vector<ScoreReport> LocalGamesServices::ReadReports(std::string_view text, std::size_t& damaged) {
  std::vector<ScoreReport> reports;
  damaged = 0;
  for (std::string_view line : Chess_Usercontrol::SplitText(text, '\n')) {
    // WriteReports ends each line with a newline, so an empty piece after the last one is not
    // damage.
    if (line.empty()) continue;
    const auto fields = Chess_Usercontrol::SplitText(line, '\t');
    ScoreReport r;
    if (fields.size() == 3 && !fields[0].empty() && IsDate(fields[2])) {
      const std::string_view score = fields[1];
      const auto [end, ec] = std::from_chars(score.data(), score.data() + score.size(), r.score);
      // The number must fill the whole field: "12x" stops early, a value too large for 64 bits
      // sets ec, and a negative one is refused. All three count as damaged.
      if (ec == std::errc() && end == score.data() + score.size() && r.score >= 0) {
        r.leaderboardId = fields[0];
        r.date = fields[2];
        reports.push_back(std::move(r));
        continue;
      }
    }
    ++damaged;
  }
  return reports;
}

}  // namespace services
