#pragma once
// The advertising client as the game uses it: a banner view, interstitial
// adverts and ad requests with extras. The real network client stays
// outside the program; a local stand-in serves builds without one.

#include <map>
#include <memory>
#include <string>

namespace services {

// An ad request carries extras such as "npa" = "1".
struct AdRequest {
  std::map<std::string, std::string> extras;
};

enum class BannerSize { Smart };  // full screen width, height chosen by the client
enum class BannerPosition { Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdvertClient {
 public:
  virtual ~AdvertClient() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                   BannerPosition position) = 0;
  virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace services
