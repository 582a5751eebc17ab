#pragma once
// The local mediation service: our stand-in for the ad-mediation SDK, behind IMediationSdk. It
// initializes after a delay, loads with a latency and serves interstitial, rewarded and banner
// ads, playing the faults its behaviour asks for. Nothing here touches a network.
//
// An ad plays for its length: in the window (interactive) as a full-screen overlay with an
// "advertisement" card, a countdown and a close button that appears when the countdown ends; a
// rewarded ad grants its reward only when it was watched to the end. Otherwise (headless runs,
// the autopilot) it closes itself after its length in game time.
//
// Ownership: the program owns the service and keeps it alive longer than the world it attaches
// to; the service puts one host object into that world, which ticks it every frame and holds the
// overlay. Callbacks are raised only from that tick, never inside the call that caused them.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Ref.h"
#include "services/mediation/MediationBehaviour.h"
#include "services/mediation/MediationSdk.h"

namespace engine {
class World;
}

namespace services::mediation {

class MediationServiceHost;

class LocalMediationService final : public IMediationSdk {
 public:
  explicit LocalMediationService(MediationBehaviour behaviour);
  ~LocalMediationService() override;
  LocalMediationService(const LocalMediationService&) = delete;
  LocalMediationService& operator=(const LocalMediationService&) = delete;

  // Puts the host object into the world (it survives scene loads) and installs the service as
  // the SDK of the run; the destructor uninstalls it.
  void Attach(engine::World& world);

  void SetSdkKey(std::string_view sdkKey) override { _sdkKey = sdkKey; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  void SetIsAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
  bool HasUserConsent() const override { return _hasUserConsent; }
  void SetHasUserConsent(bool consent) override { _hasUserConsent = consent; }

  bool IsInterstitialReady(std::string_view adUnitId) const override;
  void LoadInterstitial(std::string_view adUnitId) override;
  void ShowInterstitial(std::string_view adUnitId, std::string_view placement,
                        std::string_view customData) override;
  bool IsRewardedAdReady(std::string_view adUnitId) const override;
  void LoadRewardedAd(std::string_view adUnitId) override;
  void ShowRewardedAd(std::string_view adUnitId, std::string_view placement,
                      std::string_view customData) override;
  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(std::string_view, engine::Color) override {}
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void DropAd(std::string_view adUnitId) override;
  void ShowMediationDebugger() override;

  // Called by the host once per frame.
  void Tick(double realTime, double gameTime);
  // The viewer pressed the overlay's close button.
  void CloseShownAd();

  const MediationBehaviour& behaviour() const { return _behaviour; }
  // The unit whose ad is on screen, or "".
  std::string_view ShownAd() const { return _shownUnit; }
  bool ShownIsRewarded() const;
  // Seconds of the shown ad still to watch (0 once it may be closed).
  double RemainingSeconds() const;

 private:
  enum class Format { Interstitial, Rewarded, Banner };
  enum class Phase { Idle, Loading, Loaded, Showing };
  enum class Callback { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Reward, Collapsed };
  // What one show does with its reward and display.
  struct ShowPlan {
    bool failDisplay = false;
    bool rewardLate = false;
    bool rewardNever = false;
    bool rewardTwice = false;
  };
  struct Unit {
    Format format = Format::Interstitial;
    Phase phase = Phase::Idle;
    double staleAt = std::numeric_limits<double>::infinity();  // real seconds
    double showStart = 0.0;  // game seconds (self-closing) or real seconds (countdown)
    double length = 0.0;
    ShowPlan plan;
  };
  struct Pending {
    double due;  // real seconds
    uint64_t order;
    std::string_view unit;  // a key of _units (never removed), or "" for the SDK's start-up
    Callback callback;
  };
  using Units = std::map<std::string, Unit, std::less<>>;

  // The unit's entry, made on first sight (from a spare one while there is one).
  Units::value_type& UnitOf(std::string_view adUnitId, Format format);
  const Unit* FindUnit(std::string_view adUnitId) const;
  bool IsReady(std::string_view adUnitId) const;
  void Load(std::string_view adUnitId, Format format);
  void Show(std::string_view adUnitId, Format format);
  void Close(Units::value_type& entry);
  void Queue(std::string_view unit, Callback callback, double delay);
  void Raise(const Pending& pending);
  AdCallbacks& CallbacksOf(Format format);
  // One fault of chaos, or none, for a load (no-fill, slow) or a show (the others).
  int Draw(int choices);
  double Now() const { return _realTime; }

  MediationBehaviour _behaviour;
  engine::RandomSource _chaos;
  engine::Ref<MediationServiceHost> _host;
  std::string _sdkKey;
  bool _initializing = false;
  bool _initialized = false;
  bool _ageRestricted = false;
  bool _hasUserConsent = false;
  Units _units;
  // Entries with room for an identifier, made with the service: the first load of a unit
  // allocates nothing.
  std::vector<Units::node_type> _spareUnits;
  std::vector<Pending> _pending;
  std::vector<Pending> _due;  // this tick's callbacks; only the capacity is kept
  uint64_t _nextOrder = 0;
  double _realTime = 0.0;
  double _gameTime = 0.0;
  std::string_view _shownUnit;  // a key of _units, or ""
};

}  // namespace services::mediation
