/*
 * Plays an ad SDK from a list of delayed callbacks. Load and Show check and change a unit's phase,
 * then queue what should follow; Tick moves the clocks on, ends a self-closing ad and hands what
 * is due to Raise, which finishes loads and fires the events. Units, waiting callbacks and the
 * shown ad are tied together by views of the keys in _units, so its entries must never be erased.
 * Attach comes first, since it sets the clocks and creates the host that ticks.
 */
#include "services/mediation/LocalMediationService.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/World.h"
#include "services/mediation/MediationServiceHost.h"

namespace services::mediation {
namespace {
// Chaos draws come from their own generator, seeded from the run's seed, so that the faults of
// a seed replay while the game's own random stream stays as it would be without ads.
constexpr uint64_t CHAOS_SALT = 0x6d656469617469ull;
// A game uses an interstitial, a rewarded and a banner unit.
constexpr size_t SPARE_UNITS = 4;
// A longer identifier still works, but its key then has to grow and allocates.
constexpr size_t UNIT_ID_ROOM = 64;
// More callbacks than a game's units ever have waiting at once.
constexpr size_t PENDING_ROOM = 32;
}  // namespace

LocalMediationService::LocalMediationService(MediationBehaviour behaviour)
    : _behaviour(behaviour), _chaos(behaviour.seed ^ CHAOS_SALT) {
  // A map node can only be had by extracting it from a map, so each spare is made in a temporary
  // one.
  for (size_t i = 0; i < SPARE_UNITS; ++i) {
    Units made;
    std::string id(i + 1, '?');  // distinct keys while they are made
    id.reserve(UNIT_ID_ROOM);
    made.emplace(std::move(id), Unit{});
    _spareUnits.push_back(made.extract(made.begin()));
  }
  // Tick copies from one list to the other, so both need the same room.
  _pending.reserve(PENDING_ROOM);
  _due.reserve(PENDING_ROOM);
}

// The host may still be alive and would go on ticking a dead service, so it is detached. The
// installed SDK is cleared only if it is still this one, which leaves a later service in place.
LocalMediationService::~LocalMediationService() {
  if (MediationServiceHost* host = _host.Get()) host->Detach();
  if (Sdk() == this) InstallSdk(nullptr);
}

void LocalMediationService::Attach(engine::World& world) {
  engine::GameObject* object = world.CreateGameObject("MediationService");
  world.DontDestroyOnLoad(object);
  MediationServiceHost* host = object->AddComponent<MediationServiceHost>();
  host->SetService(this);
  _host = engine::Ref<MediationServiceHost>(host);
  // Delays count from these clocks. In a world already at 100 s, an initDelay of 1 falls due at
  // 101; starting from 0 it would be due on the first tick.
  _realTime = world.clock().unscaledTime;
  _gameTime = world.clock().time;
  InstallSdk(this);
}

// Repeated calls do nothing, so start-up is queued once at most. The empty unit name is what marks
// it for Raise, which does not look at the callback kind in that case.
void LocalMediationService::InitializeSdk() {
  if (_initializing || _initialized) return;
  _initializing = true;
  // "init-never": the callback never comes, and everything waits on it.
  if (!_behaviour.faults.initNever) Queue("", Callback::Loaded, _behaviour.initDelay);
}

// The format is overwritten on every call, also for a known unit, and decides which group of
// events its later callbacks go to.
LocalMediationService::Units::value_type& LocalMediationService::UnitOf(std::string_view adUnitId,
                                                                        Format format) {
  auto found = _units.find(adUnitId);
  if (found == _units.end() && !_spareUnits.empty()) {
    Units::node_type spare = std::move(_spareUnits.back());
    _spareUnits.pop_back();
    // A key may be changed only while its node is outside the map. Assigning into the reserved
    // string keeps its buffer.
    spare.key().assign(adUnitId);
    // The lookup has just failed, so the insertion cannot meet a duplicate and position is the new
    // entry.
    found = _units.insert(std::move(spare)).position;
  } else if (found == _units.end()) {
    found = _units.emplace(std::string(adUnitId), Unit{}).first;
  }
  found->second.format = format;
  return *found;
}

const LocalMediationService::Unit* LocalMediationService::FindUnit(std::string_view adUnitId) const {
  const auto found = _units.find(adUnitId);
  return found == _units.end() ? nullptr : &found->second;
}

// An ad goes stale without a callback or a change of phase; only this comparison shows it. Loaded
// at 10 s with expireAfter 8, it is ready at 17.9 and no longer at 18.
bool LocalMediationService::IsReady(std::string_view adUnitId) const {
  const Unit* unit = FindUnit(adUnitId);
  return unit && unit->phase == Phase::Loaded && Now() < unit->staleAt;
}

bool LocalMediationService::IsInterstitialReady(std::string_view adUnitId) const { return IsReady(adUnitId); }
bool LocalMediationService::IsRewardedAdReady(std::string_view adUnitId) const { return IsReady(adUnitId); }

void LocalMediationService::LoadInterstitial(std::string_view adUnitId) { Load(adUnitId, Format::Interstitial); }
void LocalMediationService::LoadRewardedAd(std::string_view adUnitId) { Load(adUnitId, Format::Rewarded); }

void LocalMediationService::ShowInterstitial(std::string_view adUnitId, std::string_view, std::string_view) {
  Show(adUnitId, Format::Interstitial);
}

void LocalMediationService::ShowRewardedAd(std::string_view adUnitId, std::string_view, std::string_view) {
  Show(adUnitId, Format::Rewarded);
}

// Gives 0 to choices - 1; choices must be above zero. Each call advances the generator, so adding
// or moving a draw changes what a seed replays.
int LocalMediationService::Draw(int choices) {
  return static_cast<int>(_chaos.NextUInt() % static_cast<uint32_t>(choices));
}

void LocalMediationService::Load(std::string_view adUnitId, Format format) {
  auto& [id, unit] = UnitOf(adUnitId, format);
  // A load already under way, an ad on screen or a fresh one: the SDK keeps what it has.
  if (unit.phase == Phase::Loading || unit.phase == Phase::Showing) return;
  // Raise accepts a Loaded callback only in the Loading phase, so the unit goes back to it and is
  // not ready until the next tick. A stale ad fails this test and is loaded anew below.
  if (unit.phase == Phase::Loaded && Now() < unit.staleAt) {
    Queue(id, Callback::Loaded, 0.0);
    unit.phase = Phase::Loading;
    return;
  }
  const MediationFaults& faults = _behaviour.faults;
  bool noFill = faults.noFill;
  bool slow = faults.slowLoad;
  // Chaos only adds to the faults asked for: a draw of 3 fails the load, 4 slows it, and 0 to 2
  // leave it as configured.
  if (faults.chaos) {
    const int fault = Draw(5);  // none, none, none, no fill, slow
    noFill = noFill || fault == 3;
    slow = slow || fault == 4;
  }
  unit.phase = Phase::Loading;
  // No fill and slow can meet; the failure then arrives after the slow latency, 40 s by default.
  const double latency = slow ? _behaviour.slowLoadLatency : _behaviour.loadLatency;
  Queue(id, noFill ? Callback::LoadFailed : Callback::Loaded, latency);
}

void LocalMediationService::Show(std::string_view adUnitId, Format format) {
  // A stale ad is turned away here too. The unit's phase stays as it was, so a refused show does
  // not disturb an ad that is loading or playing.
  if (!IsReady(adUnitId) || !_shownUnit.empty()) {
    // Nothing loaded (or another ad on screen): the SDK answers with a display failure, which
    // reaches no one for a unit it never heard of.
    if (const auto found = _units.find(adUnitId); found != _units.end()) {
      // The map's own key is queued, not the caller's view, whose string may be gone by the next
      // tick.
      Queue(found->first, Callback::DisplayFailed, 0.0);
    }
    return;
  }
  auto& [id, unit] = UnitOf(adUnitId, format);
  const MediationFaults& faults = _behaviour.faults;
  ShowPlan plan{faults.failShow, faults.rewardLate, faults.rewardNever, faults.rewardTwice};
  if (faults.chaos) {
    // Two of the eight draws fail the display, a quarter of the shows. The reward faults are drawn
    // for interstitials as well, but Close ignores them there.
    switch (Draw(8)) {  // none (x3), fail, late, never, twice, expire-like fail
      case 3: plan.failDisplay = true; break;
      case 4: plan.rewardLate = true; break;
      case 5: plan.rewardNever = true; break;
      case 6: plan.rewardTwice = true; break;
      case 7: plan.failDisplay = true; break;
      default: break;
    }
  }
  if (plan.failDisplay) {
    unit.phase = Phase::Idle;  // the ad is used up by the failed attempt
    Queue(id, Callback::DisplayFailed, 0.0);
    return;
  }
  unit.phase = Phase::Showing;
  unit.plan = plan;
  unit.length = format == Format::Rewarded ? _behaviour.rewardedLength : _behaviour.interstitialLength;
  // RemainingSeconds must read the same clock as is chosen here, or the difference means nothing.
  unit.showStart = _behaviour.interactive ? _realTime : _gameTime;
  _shownUnit = id;
  Queue(id, Callback::Displayed, 0.0);
}

bool LocalMediationService::ShownIsRewarded() const {
  const Unit* unit = FindUnit(_shownUnit);
  return unit && unit->format == Format::Rewarded;
}

// A 15 s ad started at 100 has 11 s left at 104, and 0 from 115 on. With no ad shown the answer is
// also 0, so callers test _shownUnit before taking 0 as finished.
double LocalMediationService::RemainingSeconds() const {
  const Unit* unit = FindUnit(_shownUnit);
  if (!unit) return 0.0;
  const double now = _behaviour.interactive ? _realTime : _gameTime;
  return std::max(0.0, unit->length - (now - unit->showStart));
}

// A press before the countdown ends is ignored, so a rewarded ad cannot be closed early. The
// lookup needs no check because _shownUnit is always a key of _units.
void LocalMediationService::CloseShownAd() {
  if (_shownUnit.empty() || RemainingSeconds() > 0.0) return;
  Close(*_units.find(_shownUnit));
}

// Ends the show and leaves the unit idle, so the next show needs a new load.
void LocalMediationService::Close(Units::value_type& entry) {
  auto& [adUnitId, unit] = entry;
  _shownUnit = {};
  unit.phase = Phase::Idle;
  unit.staleAt = std::numeric_limits<double>::infinity();
  // Watched to the end: the reward, as the plan reports it.
  const bool rewarded = unit.format == Format::Rewarded && !unit.plan.rewardNever;
  // Callbacks due in one tick go out in queue order, so the order here is what the game sees:
  // reward, then hidden. Late gives hidden, then the reward half a second on. Late and twice
  // together give one reward before hidden and one after.
  if (rewarded && !unit.plan.rewardLate) Queue(adUnitId, Callback::Reward, 0.0);
  if (rewarded && unit.plan.rewardTwice) Queue(adUnitId, Callback::Reward, 0.0);
  Queue(adUnitId, Callback::Hidden, 0.0);
  if (rewarded && unit.plan.rewardLate) Queue(adUnitId, Callback::Reward, 0.5);
}

// Banners do not pass through Load: each call starts the phase over and uses the normal latency.
void LocalMediationService::CreateBanner(std::string_view adUnitId, BannerPosition) {
  auto& [id, unit] = UnitOf(adUnitId, Format::Banner);
  unit.phase = Phase::Loading;
  Queue(id, Callback::Loaded, _behaviour.loadLatency);
}

void LocalMediationService::ShowBanner(std::string_view adUnitId) {
  engine::Debug::Log("Mediation: banner shown: " + std::string(adUnitId));
}

void LocalMediationService::HideBanner(std::string_view adUnitId) {
  engine::Debug::Log("Mediation: banner hidden: " + std::string(adUnitId));
}

// The entry itself stays in the map, only reset to idle, because views of its key may still be
// held.
void LocalMediationService::DropAd(std::string_view adUnitId) {
  std::erase_if(_pending, [&](const Pending& pending) { return pending.unit == adUnitId; });
  if (_shownUnit == adUnitId) _shownUnit = {};
  const auto found = _units.find(adUnitId);
  if (found == _units.end()) return;
  found->second.phase = Phase::Idle;
  found->second.staleAt = std::numeric_limits<double>::infinity();
}

// The key itself stays out of the log; only its length is written.
void LocalMediationService::ShowMediationDebugger() {
  engine::Debug::Log("Mediation debugger: local service, key of " + std::to_string(_sdkKey.size()) +
                     " characters, " + std::to_string(_units.size()) + " units, consent " +
                     (_hasUserConsent ? "given" : "not given"));
}

// The unit must be a key of _units or empty, since only the view is kept. Delays run in real time
// even when the ad's length runs in game time.
void LocalMediationService::Queue(std::string_view unit, Callback callback, double delay) {
  _pending.push_back(Pending{_realTime + delay, _nextOrder++, unit, callback});
}

AdCallbacks& LocalMediationService::CallbacksOf(Format format) {
  switch (format) {
    case Format::Rewarded: return Rewarded;
    case Format::Banner: return Banner;
    case Format::Interstitial: break;
  }
  return Interstitial;
}

void LocalMediationService::Tick(double realTime, double gameTime) {
  _realTime = realTime;
  _gameTime = gameTime;
  // A self-closing ad ends after its length in game time.
  if (!_shownUnit.empty() && !_behaviour.interactive && RemainingSeconds() <= 0.0) {
    // Closing before the due callbacks are gathered lets its undelayed ones go out in this same
    // tick.
    Close(*_units.find(_shownUnit));
  }
  // Only what is due now, in the order it was queued; what the callbacks queue waits a tick.
  _due.clear();
  for (const Pending& pending : _pending) {
    if (pending.due <= realTime) _due.push_back(pending);
  }
  if (_due.empty()) return;
  // The due entries leave the list before any is raised, because a listener may load or show and
  // so grow _pending during the loop. A listener must not call Tick, which would clear _due under
  // it.
  std::erase_if(_pending, [realTime](const Pending& pending) { return pending.due <= realTime; });
  // Order of queueing wins over due time: if one queued first is due at 10.4 and the next at 10.1,
  // a tick at 10.5 raises them as queued.
  std::sort(_due.begin(), _due.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
  for (const Pending& pending : _due) Raise(pending);
}

void LocalMediationService::Raise(const Pending& pending) {
  if (pending.unit.empty()) {
    // The flags change before the event, so a listener already sees the SDK as initialized.
    _initializing = false;
    _initialized = true;
    SdkConfiguration configuration;
    configuration.ConsentDialogState = static_cast<ConsentDialogState>(_behaviour.consentDialogState);
    OnSdkInitializedEvent.Raise(configuration);
    return;
  }
  const auto found = _units.find(pending.unit);
  if (found == _units.end()) return;
  // Map entries do not move, so these references hold even when a listener brings in new units.
  const std::string& id = found->first;
  Unit& unit = found->second;
  AdCallbacks& callbacks = CallbacksOf(unit.format);
  switch (pending.callback) {
    case Callback::Loaded:
      // A load that was dropped in the meantime has left the Loading phase, and its callback is
      // ignored.
      if (unit.phase != Phase::Loading) return;
      // Phase and expiry are set before the event, so a listener can show the ad at once.
      unit.phase = Phase::Loaded;
      // With expire set, no chaos draw is taken. Otherwise chaos makes one load in four go stale,
      // on average.
      unit.staleAt = _behaviour.faults.expire || (_behaviour.faults.chaos && Draw(4) == 0)
                         ? _realTime + _behaviour.expireAfter
                         : std::numeric_limits<double>::infinity();
      callbacks.OnAdLoadedEvent.Raise(id);
      break;
    case Callback::LoadFailed:
      if (unit.phase != Phase::Loading) return;
      // Idle first, so that a listener may ask for another load straight away.
      unit.phase = Phase::Idle;
      callbacks.OnAdLoadFailedEvent.Raise(id);
      break;
    case Callback::Displayed: callbacks.OnAdDisplayedEvent.Raise(id); break;
    case Callback::DisplayFailed: callbacks.OnAdDisplayFailedEvent.Raise(id); break;
    case Callback::Hidden: callbacks.OnAdHiddenEvent.Raise(id); break;
    case Callback::Reward: callbacks.OnAdReceivedRewardEvent.Raise(id); break;
    case Callback::Collapsed: callbacks.OnAdCollapsedEvent.Raise(id); break;
  }
}

}  // namespace services::mediation
