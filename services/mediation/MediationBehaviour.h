#pragma once
// How the local mediation service behaves: its timings and the faults it plays on purpose. The
// timings come from the "mediation" settings, the faults from the command line ("--ads"), as a
// comma-separated list of modes:
//
//   ok            every request is served (the default)
//   no-fill       every load fails
//   fail-show     every show fails to display
//   slow-load     loads take slowLoadLatency instead of loadLatency
//   reward-late   the reward of a rewarded ad is reported after its close
//   reward-never  a rewarded ad closes without a reward
//   reward-twice  the reward is reported twice
//   expire        a loaded ad goes stale after expireAfter seconds, silently
//   init-never    the SDK never reports that it has initialized
//   chaos         every load and show draws one of the faults above (or none) from the run's seed

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services::mediation {

struct MediationFaults {
  bool noFill = false;
  bool failShow = false;
  bool slowLoad = false;
  bool rewardLate = false;
  bool rewardNever = false;
  bool rewardTwice = false;
  bool expire = false;
  bool initNever = false;
  bool chaos = false;

  // The faults of a "--ads" list; an error naming the bad mode and the valid ones otherwise.
  static std::optional<MediationFaults> Parse(std::string_view list, std::string& error);
  static std::string ValidModes();
};

struct MediationBehaviour {
  MediationFaults faults;
  uint64_t seed = 1;  // of the chaos draws
  // Seconds of real time.
  double initDelay = 1.0;
  double loadLatency = 1.5;
  double slowLoadLatency = 40.0;
  double expireAfter = 8.0;
  // Seconds an ad plays: game time when it closes itself, real time for the countdown.
  double interstitialLength = 5.0;
  double rewardedLength = 15.0;
  // 1: consent rules apply where the device is; 2: they do not; 0: unknown.
  int consentDialogState = 1;
  // The viewer closes the ad with its close button (the window); otherwise the ad closes itself.
  bool interactive = false;

  // The longest of the timings, seconds.
  static constexpr double MAX_SECONDS = 3600.0;

  // Reads the timings and the consent state from the "mediation" object of the settings; what
  // is missing keeps its default. Throws std::invalid_argument naming the key ("mediation.
  // initDelay") of a value of the wrong kind or out of its range.
  void ReadSettings(const nlohmann::json& mediation);
};

}  // namespace services::mediation
