// The start-up screens as shipped (assets/screens/set0.json and set1.json)
// with the consent panel, the loading bar and the advertising object.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/game_controllers.h"
#include "fake_backend.h"
#include "platform/runtime.h"
#include "services/ads_manager.h"
#include "shell/ui_manager_consent.h"

namespace {

using platform::Runtime;
using services::AdsManager;

// Records every call; an interstitial finishes loading only when told to.
class RecordingClient : public services::AdvertClient {
 public:
  struct Banner : services::BannerView {
    explicit Banner(RecordingClient& c) : client(c) {}
    void Load(const services::AdRequest& r) override { client.calls.push_back("banner load npa=" + r.extras.at("npa")); }
    void Show() override { client.calls.push_back("banner show"); }
    void Destroy() override { client.calls.push_back("banner destroy"); }
    RecordingClient& client;
  };
  struct Advert : services::Interstitial {
    explicit Advert(RecordingClient& c) : client(c) {}
    void Load(const services::AdRequest& r) override {
      client.calls.push_back("interstitial load npa=" + r.extras.at("npa"));
    }
    bool IsLoaded() const override { return client.interstitialsLoad; }
    void Show() override { client.calls.push_back("interstitial show"); }
    RecordingClient& client;
  };
  std::unique_ptr<services::BannerView> CreateBanner(const std::string&, services::BannerSize,
                                                     services::BannerPosition) override {
    return std::make_unique<Banner>(*this);
  }
  std::unique_ptr<services::Interstitial> CreateInterstitial(const std::string&) override {
    return std::make_unique<Advert>(*this);
  }
  std::vector<std::string> calls;
  bool interstitialsLoad = false;
};

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::path(::testing::TempDir()) /
           ("start_up_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(data);
    app::RegisterGameControllers(registry);
    AdsManager::UseClient(&client);
  }
  void TearDown() override {
    runtime.reset();
    AdsManager::UseClient(nullptr);
    std::filesystem::remove_all(data);
  }
  // A start of the program: a new runtime on the same data folder.
  Runtime& Start() {
    runtime.reset();
    runtime = std::make_unique<Runtime>(backend, registry, platform::RuntimeOptions{CHESS_ASSETS_DIR, data, true});
    std::string error;
    EXPECT_TRUE(runtime->CheckScreenSets(error)) << error;
    runtime->LoadScreenSet(0);
    EXPECT_EQ(runtime->Error(), "");
    return *runtime;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame(1.0f / 60, {});
  }
  bool Shown(const char* name) const {
    platform::ScreenObject* o = runtime->Find(name);
    return o && o->ShownInTree();
  }
  void Press(const char* name) {
    platform::ScreenObject* o = runtime->Find(name);
    ASSERT_TRUE(o) << name;
    std::string why;
    ASSERT_TRUE(runtime->CanPress(*o, why)) << name << ": " << why;
    runtime->Press(*o);
  }

  std::filesystem::path data;
  platform::testing::FakeBackend backend;
  platform::Registry registry;
  RecordingClient client;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(StartUpTest, TheBarFillsOverMaxTimeThenTheMainSetLoads) {
  Start().Prefs().SetInt("firstTime", 1);
  Frames(1);
  EXPECT_FALSE(Shown("ConsentPanel"));
  Frames(45);  // 0.75 s of the 1.5 s
  const platform::ScreenObject* bar = runtime->Find("LoadingBar");
  ASSERT_TRUE(bar && bar->bar);
  EXPECT_NEAR(bar->bar->value, 0.5f, 0.02f);
  Frames(60);
  EXPECT_EQ(runtime->CurrentScreenSet(), 1);
  EXPECT_TRUE(Shown("GameName"));
}

TEST_F(StartUpTest, RequestsBeforeAnyAnswerAreNonPersonalisedAndTheBannerKeepsItsRequest) {
  Start();
  Frames(1);
  EXPECT_EQ(client.calls, (std::vector<std::string>{"banner load npa=1", "banner show", "interstitial load npa=1"}));
  Press("ButtonPersonalised");
  EXPECT_EQ(runtime->Prefs().GetInt("npa", -1), 0);
  client.calls.clear();
  client.interstitialsLoad = true;
  AdsManager::Instance->ShowInterstitial();
  // The banner is not requested again; the next interstitial carries the answer.
  EXPECT_EQ(client.calls, (std::vector<std::string>{"interstitial show", "interstitial load npa=0"}));
}

TEST_F(StartUpTest, AStoredAnswerOtherThanZeroOrOneIsNoConsent) {
  for (const auto& [stored, sent] : std::vector<std::pair<int, std::string>>{
           {0, "npa=0"}, {1, "npa=1"}, {7, "npa=1"}, {-1, "npa=1"}, {2147483647, "npa=1"}}) {
    Start().Prefs().SetInt("npa", stored);
    client.calls.clear();
    Frames(1);
    ASSERT_FALSE(client.calls.empty());
    EXPECT_EQ(client.calls.front(), "banner load " + sent) << stored;
  }
}

TEST_F(StartUpTest, AnInterstitialStillLoadingIsNotShown) {
  Start();
  Frames(1);
  client.calls.clear();
  AdsManager::Instance->ShowAdmobInterstitial();
  EXPECT_TRUE(client.calls.empty());
}

TEST_F(StartUpTest, AnsweringAgainLaterReachesTheAdvertisingObjectOfTheRun) {
  Start();
  Frames(1);
  Press("ButtonPersonalised");
  Frames(100);
  ASSERT_EQ(runtime->CurrentScreenSet(), 1);
  AdsManager* first = AdsManager::Instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->npa, 0);

  // The menu asks again: "firstTime" 0, then the start-up set.
  runtime->Prefs().SetInt("firstTime", 0);
  runtime->LoadScreenSet(0);
  ASSERT_EQ(runtime->Error(), "");
  Frames(1);
  EXPECT_TRUE(Shown("ConsentPanel"));
  EXPECT_EQ(AdsManager::Instance, first);
  Press("ButtonNotPersonalised");
  EXPECT_EQ(runtime->Prefs().GetInt("npa", -1), 1);
  EXPECT_EQ(first->npa, 1);
  client.interstitialsLoad = true;
  first->ShowInterstitial();
  EXPECT_EQ(client.calls.back(), "interstitial load npa=1");
  Frames(100);
  EXPECT_EQ(runtime->CurrentScreenSet(), 1);
  // One banner for the whole run: the object made with the second start-up set stayed passive.
  EXPECT_EQ(std::count(client.calls.begin(), client.calls.end(), "banner show"), 1);
}

}  // namespace
