#pragma once
// The one advertising object of a run: a banner at the bottom for the whole
// run and interstitials between games, personalised only when the player
// consented ("npa" 0). It survives the loading of other screen sets.

#include <memory>
#include <string>
#include <string_view>

#include "platform/controller.h"
#include "platform/registry.h"
#include "services/advert_client.h"

namespace services {

class AdsManager : public platform::Controller {
 public:
  // 1 = ask for non-personalised adverts, 0 = personalised allowed; absent = 1.
  static constexpr std::string_view kNpaKey = "npa";

  static AdsManager* Instance;
  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<Interstitial> interstitial;
  int npa = 1;
  // Settings: the ad-unit identifiers of the advertising account.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;

  ~AdsManager() override;

  void OnCreate() override;
  void OnFirstFrame() override;

  void LoadBanner();
  void RequestInterstitial();
  void SetupConsent(bool isGdprConsentGiven);
  void ShowInterstitial();
  void ShowAdmobInterstitial();

  // The client every AdsManager uses; without one, a local stand-in that
  // writes its calls to the developer log. The caller keeps it alive.
  static void UseClient(AdvertClient* client) { client_ = client; }

  static void Register(platform::Registry& registry);

 private:
  AdRequest BuildRequest() const;
  AdvertClient& Client();

  static AdvertClient* client_;
  std::unique_ptr<AdvertClient> fallback_;
  bool passive_ = false;  // another object is the Instance
};

}  // namespace services
