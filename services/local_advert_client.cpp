/*
 * Stands in for an advert network by turning each call into a line of text for the sink. The
 * client notes the creation, then hands its sink on to the new banner or interstitial, which notes
 * its own calls. The only other state is the interstitial's loaded flag.
 */
#include "services/local_advert_client.h"

namespace services {
namespace {

using Note = LocalAdvertClient::Note;

class LocalBanner final : public BannerView {
 public:
  // Each view holds its own copy of the function, so whatever that function refers to must outlive
  // the view as well as the client.
  explicit LocalBanner(Note note) : note_(std::move(note)) {}
  void Load(const AdRequest& request) override { note_("banner load " + DescribeRequest(request)); }
  void Show() override { note_("banner show"); }
  void Destroy() override { note_("banner destroy"); }

 private:
  Note note_;
};

class LocalInterstitial final : public Interstitial {
 public:
  explicit LocalInterstitial(Note note) : note_(std::move(note)) {}
  void Load(const AdRequest& request) override {
    note_("interstitial load " + DescribeRequest(request));
    // Loading completes within the call, so IsLoaded is true right after it; showing does not
    // reset the flag.
    loaded_ = true;
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override { note_("interstitial show"); }

 private:
  Note note_;
  bool loaded_ = false;
};

}  // namespace

std::string DescribeRequest(const AdRequest& request) {
  std::string text;
  // The space goes before every pair but the first: extras a=1 and b=2 give "a=1 b=2", and no
  // extras give an empty string.
  for (const auto& [key, value] : request.extras) text += (text.empty() ? "" : " ") + key + "=" + value;
  return text;
}

std::unique_ptr<BannerView> LocalAdvertClient::CreateBanner(const std::string& adUnitId, BannerSize,
                                                            BannerPosition) {
  note_("banner create " + adUnitId);
  return std::make_unique<LocalBanner>(note_);
}

std::unique_ptr<Interstitial> LocalAdvertClient::CreateInterstitial(const std::string& adUnitId) {
  note_("interstitial create " + adUnitId);
  return std::make_unique<LocalInterstitial>(note_);
}

}  // namespace services
