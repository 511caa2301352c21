#include "services/ads_manager.h"

#include "platform/runtime.h"
#include "services/local_advert_client.h"

namespace services {

AdsManager* AdsManager::Instance = nullptr;
AdvertClient* AdsManager::client_ = nullptr;

AdsManager::~AdsManager() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::OnCreate() {
  if (Instance && Instance != this) {
    // The start-up screen set is entered again (the menu asks for consent
    // anew): the first object stays the one of the run. This one is kept,
    // passive, until the set is left, because the consent buttons are bound
    // to it; destroyed, it would drop the player's new answer.
    passive_ = true;
    return;
  }
  Instance = this;
  Object().survivesLoad = true;
}

void AdsManager::OnFirstFrame() {
  if (passive_) return;
  // Only a stored 0 is consent; any other value, damaged or not, is none.
  npa = Rt().Prefs().GetInt(kNpaKey, 1) == 0 ? 0 : 1;
  LoadBanner();
  RequestInterstitial();
}

AdvertClient& AdsManager::Client() {
  if (client_) return *client_;
  if (!fallback_) {
    platform::DevLog& log = Rt().Log();
    fallback_ = std::make_unique<LocalAdvertClient>([&log](const std::string& line) { log.Line("adverts: " + line); });
  }
  return *fallback_;
}

AdRequest AdsManager::BuildRequest() const { return AdRequest{{{std::string(kNpaKey), std::to_string(npa)}}}; }

void AdsManager::LoadBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView = Client().CreateBanner(bannerAdUnitId, BannerSize::Smart, BannerPosition::Bottom);
  bannerView->Load(BuildRequest());
  bannerView->Show();
}

void AdsManager::RequestInterstitial() {
  interstitial = Client().CreateInterstitial(interstitialAdUnitId);
  interstitial->Load(BuildRequest());
}

void AdsManager::SetupConsent(bool isGdprConsentGiven) {
  // The answer belongs to the object that makes the requests, also when a
  // passive one (see OnCreate) received it.
  AdsManager& target = Instance ? *Instance : *this;
  target.npa = isGdprConsentGiven ? 0 : 1;
  Rt().Prefs().SetInt(kNpaKey, target.npa);
}

void AdsManager::ShowInterstitial() {
  if (!interstitial || !interstitial->IsLoaded()) return;
  interstitial->Show();
  RequestInterstitial();
}

void AdsManager::ShowAdmobInterstitial() { ShowInterstitial(); }

void AdsManager::Register(platform::Registry& registry) {
  registry.Add<AdsManager>("AdsManager")
      .Setting("bannerAdUnitId", &AdsManager::bannerAdUnitId)
      .Setting("interstitialAdUnitId", &AdsManager::interstitialAdUnitId)
      .Handler("SetupConsent", &AdsManager::SetupConsent)
      .Handler("LoadBanner", &AdsManager::LoadBanner)
      .Handler("RequestInterstitial", &AdsManager::RequestInterstitial)
      .Handler("ShowInterstitial", &AdsManager::ShowInterstitial)
      .Handler("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial);
}

}  // namespace services
