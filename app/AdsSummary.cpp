#include "app/AdsSummary.h"

#include "game/ads/Advertising.h"

namespace app {
namespace {
using game::Advertising;
using game::AdvertisingModuleElement;

bool FullScreen(const AdvertisingModuleElement& element) {
  return element.Type() != Advertising::Type::Banner;
}
}  // namespace

AdsSummary::AdsSummary() {
  // A show counts when it closes: one that fails to display counts as failed instead, so that
  // shown and failed add up to the shows asked for. A reward counts once its show is over, as
  // the screens see it in their callback.
  onClose_ = AdvertisingModuleElement::OnCloseEvent.Subscribe([this](AdvertisingModuleElement& element) {
    if (!FullScreen(element)) return;
    ++shown_;
    if (element.Type() == Advertising::Type::Rewarded && element.Earned()) ++rewarded_;
  });
  onFailShow_ = AdvertisingModuleElement::OnFailShowEvent.Subscribe([this](AdvertisingModuleElement& element) {
    if (!FullScreen(element)) return;
    ++failed_;
    if (element.Type() == Advertising::Type::Rewarded && element.Earned()) ++rewarded_;
  });
  onNotReady_ = AdvertisingModuleElement::OnFailShowNotReadyEvent.Subscribe(
      [this](AdvertisingModuleElement& element) {
        if (FullScreen(element)) ++failed_;
      });
}

void AdsSummary::AddTo(nlohmann::ordered_json& summary) const {
  summary["ads_shown"] = shown_;
  summary["ads_rewarded"] = rewarded_;
  summary["ads_failed"] = failed_;
}

}  // namespace app
