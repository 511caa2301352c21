// The start-up screens as shipped (assets/screens/set0.json and set1.json)
// with the consent panel, the loading bar and the advertising object.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime.h"
#include "recording_advert_client.h"
#include "services/ads_manager.h"
#include "shipped_screens.h"

namespace {

using platform::Runtime;
using services::AdsManager;

class StartUpTest : public shell_testing::ShippedScreens {
 protected:
  void SetUp() override {
    ShippedScreens::SetUp();
    AdsManager::UseClient(&client);
  }
  void TearDown() override {
    ShippedScreens::TearDown();
    AdsManager::UseClient(nullptr);
  }

  shell_testing::RecordingClient client;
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
