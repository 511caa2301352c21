#pragma once
// A games-services client that reaches no network. Sign-in always succeeds
// and is shown once, the first time it is asked for, as a small notice.
// Every score report is appended to a file under the data folder (written
// atomically, the latest kKeep reports kept); the leaderboard screen is a
// panel of the game (LeaderboardPanel) that lists the best reported total
// and the date of each report. With `failReports` every report fails and
// nothing is written, so that the game's failure path can be seen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sequence.h"
#include "services/games_services_client.h"

namespace platform {
class Runtime;
}

namespace services {

struct ScoreReport {
  std::string leaderboardId;
  std::int64_t score = 0;
  std::string date;  // YYYY-MM-DD

  bool operator==(const ScoreReport&) const = default;
};

class LocalGamesServices final : public GamesServicesClient {
 public:
  using Today = std::function<std::string()>;

  static constexpr std::string_view kFile = "leaderboard.txt";
  static constexpr std::size_t kKeep = 100;
  // Reports listed on the panel, newest first.
  static constexpr std::size_t kListed = 8;

  // Completions are deferred work of `owner` (cancelled with it).
  LocalGamesServices(platform::Runtime& runtime, const void* owner, bool failReports, Today today = SystemDate);

  void Activate() override;
  void Authenticate(SignInInteractivity interactivity, std::function<void(bool signedIn)> done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool success)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

  // The reports in the file, oldest first. Damaged lines are skipped, with a
  // line in the developer log; a missing file holds none.
  std::vector<ScoreReport> Reports() const;

  // Today's date on the system clock, local time, as YYYY-MM-DD.
  static std::string SystemDate();
  // The file's text for `reports`, one "ID<TAB>SCORE<TAB>DATE" line each,
  // and reading it back; `damaged` counts the lines that could not be read.
  static std::string WriteReports(const std::vector<ScoreReport>& reports);
  static std::vector<ScoreReport> ReadReports(std::string_view text, std::size_t& damaged);

 private:
  // A completion never runs inside the call that asked for it: the
  // completions asked for in one frame run in the next.
  void Complete(std::function<void(bool)> done, bool ok);
  // Frame-stepped, so a panel holding game time does not hold it. A member
  // without parameters: clang 14 cannot build a free coroutine with
  // parameters under ASan, UBSan and fuzzer instrumentation together.
  platform::Sequence DeliverCompletions();

  platform::Runtime& runtime_;
  const void* owner_;
  bool failReports_;
  Today today_;
  bool signInShown_ = false;
  std::vector<std::pair<std::function<void(bool)>, bool>> completions_;
};

}  // namespace services
