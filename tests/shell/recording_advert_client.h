/*
 * Every view made here holds a reference to its client and appends a line to the one shared
 * `calls` list, so banner and interstitial calls can be compared in the order they came. Creating
 * a view records nothing. The client must outlive the views it hands out.
 */
#pragma once
// An advertising client that records every call. An interstitial is ready
// when `interstitialsLoad` is set, or `framesToLoad` frames of the runtime
// after its load was asked for (never, while that is negative).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/advert_client.h"

namespace shell_testing {

class RecordingClient : public services::AdvertClient {
 public:
  struct Banner : services::BannerView {
    explicit Banner(RecordingClient& c) : client(c) {}
    void Load(const services::AdRequest& r) override {
      // `at` throws when a request carries no "npa", so such a request fails the test.
      client.calls.push_back("banner load npa=" + r.extras.at("npa"));
    }
    void Show() override { client.calls.push_back("banner show"); }
    void Destroy() override { client.calls.push_back("banner destroy"); }
    RecordingClient& client;
  };
  struct Advert : services::Interstitial {
    explicit Advert(RecordingClient& c) : client(c) {}
    void Load(const services::AdRequest& r) override {
      client.calls.push_back("interstitial load npa=" + r.extras.at("npa"));
      // Asked for at frame 100 with `framesToLoad` 30, the advert is ready from frame 130 on.
      // Without `frameNow` no frame is set.
      if (client.frameNow && client.framesToLoad >= 0) readyAt = client.frameNow() + client.framesToLoad;
    }
    bool IsLoaded() const override {
      // `interstitialsLoad` is read at the time of asking, so setting it also makes adverts
      // created earlier ready.
      return client.interstitialsLoad || (readyAt >= 0 && client.frameNow && client.frameNow() >= readyAt);
    }
    void Show() override { client.calls.push_back("interstitial show"); }
    RecordingClient& client;
    std::int64_t readyAt = -1;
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
  int framesToLoad = -1;
  std::function<std::int64_t()> frameNow;
};

}  // namespace shell_testing
