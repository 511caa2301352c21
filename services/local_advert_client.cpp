#include "services/local_advert_client.h"

namespace services {
namespace {

class LocalBanner final : public BannerView {
 public:
  explicit LocalBanner(LocalAdvertClient& client) : client_(client) {}
  void Load(const AdRequest& request) override { client_.Note("banner load " + DescribeRequest(request)); }
  void Show() override { client_.Note("banner show"); }
  void Destroy() override { client_.Note("banner destroy"); }

 private:
  LocalAdvertClient& client_;
};

class LocalInterstitial final : public Interstitial {
 public:
  explicit LocalInterstitial(LocalAdvertClient& client) : client_(client) {}
  void Load(const AdRequest& request) override {
    client_.Note("interstitial load " + DescribeRequest(request));
    loaded_ = true;
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override { client_.Note("interstitial show"); }

 private:
  LocalAdvertClient& client_;
  bool loaded_ = false;
};

}  // namespace

std::string DescribeRequest(const AdRequest& request) {
  std::string text;
  for (const auto& [key, value] : request.extras) text += (text.empty() ? "" : " ") + key + "=" + value;
  return text;
}

std::unique_ptr<BannerView> LocalAdvertClient::CreateBanner(const std::string& adUnitId, BannerSize,
                                                            BannerPosition) {
  Note("banner create " + adUnitId);
  return std::make_unique<LocalBanner>(*this);
}

std::unique_ptr<Interstitial> LocalAdvertClient::CreateInterstitial(const std::string& adUnitId) {
  Note("interstitial create " + adUnitId);
  return std::make_unique<LocalInterstitial>(*this);
}

}  // namespace services
