#pragma once
// An advertising client that reaches no network: a banner never fills, an
// interstitial is ready as soon as it is loaded and showing it covers
// nothing. Each call is described in one line ("banner load npa=1",
// "interstitial show") to a sink, so the developer log and tests can see
// which requests the game made.

#include <functional>
#include <string>

#include "services/advert_client.h"

namespace services {

class LocalAdvertClient final : public AdvertClient {
 public:
  using Note = std::function<void(const std::string&)>;
  explicit LocalAdvertClient(Note note) : note_(std::move(note)) {}

  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                           BannerPosition position) override;
  std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;

 private:
  Note note_;
};

// "npa=1" for a request with the extra npa = "1"; extras in key order.
std::string DescribeRequest(const AdRequest& request);

}  // namespace services
