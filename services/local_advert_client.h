#pragma once
// An advertising client that reaches no network: a banner never fills, an
// interstitial is ready as soon as it is loaded and showing it covers
// nothing. Every call is kept in a journal so tests and the developer log
// can see which requests the game made.

#include <string>
#include <vector>

#include "services/advert_client.h"

namespace services {

class LocalAdvertClient final : public AdvertClient {
 public:
  // One line per call, e.g. "banner load npa=1", "interstitial show".
  const std::vector<std::string>& Journal() const { return journal_; }

  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                           BannerPosition position) override;
  std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;

  void Note(std::string line) { journal_.push_back(std::move(line)); }

 private:
  std::vector<std::string> journal_;
};

// "npa=1" for a request with the extra npa = "1"; extras in key order.
std::string DescribeRequest(const AdRequest& request);

}  // namespace services
