/*
 * Keeps a reachability flag up to date from a background routine. Set-up may report a first
 * failure from the connection type, then starts Checking, which pings, records the result and
 * waits, until DestroySingleton stops it. Success and Failure raise their event on each call, even
 * when the answer has not changed, so listeners must accept repeats.
 */
#include "game/frame/InternetChecker.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"

namespace game {
namespace {

// The shipped targets from the settings, or the code defaults.
std::vector<std::string> SettingsPingAddress() {
  const engine::World* world = engine::World::TryCurrent();
  engine::Content* content = world ? world->content() : nullptr;
  if (!content) return InternetChecker::DefaultPingAddress();
  try {
    const nlohmann::json& settings = content->settings();
    const auto checker = settings.find("internetChecker");
    if (checker != settings.end() && checker->contains("pingAddress")) {
      auto addresses = checker->at("pingAddress").get<std::vector<std::string>>();
      // An empty list counts as no setting, and an entry of the wrong type throws, is logged and
      // also ends at the defaults.
      if (!addresses.empty()) return addresses;
    }
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("settings.json: internetChecker: ") + error.what());
  }
  return InternetChecker::DefaultPingAddress();
}

}  // namespace

std::vector<std::string> InternetChecker::DefaultPingAddress() {
  return {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
}

InternetChecker::InternetChecker() : pingAddress(SettingsPingAddress()) {}

void InternetChecker::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  Fields fields{pingAddress};
  reader.Read(fields);
  // An empty loaded list is ignored, because Checking ends its loop for good when there is nothing
  // to ping.
  if (!fields.pingAddress.empty()) pingAddress = std::move(fields.pingAddress);
}

void InternetChecker::InitializationSingleton() {
  // The flag starts as false, so on a local network it stays so, with no event, until a first ping
  // succeeds.
  if (engine::Network::internetReachability() !=
      engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
    Failure();
  }
  _update = StartRoutine(Checking());
}

void InternetChecker::DestroySingleton() { StopRoutine(_update); }

engine::Routine InternetChecker::Checking() {
  _index = 0;
  while (!pingAddress.empty()) {
    // One ping: look every half second; no answer within waitingTime leaves the answer alone.
    _ping = engine::Network::StartPing(pingAddress[_index]);
    const double start = engine::Time::unscaledTime();
    while (true) {
      co_await engine::RealSeconds{POLL_INTERVAL};
      if (_ping->isDone()) {
        // A negative time marks a ping that finished without success.
        if (_ping->time() < 0) {
          Failure();
        } else {
          Success();
        }
        break;
      }
      // Tested only after each half-second look, so a ping is given up at the first look past 2
      // seconds, and an answer found at that look still counts.
      if (engine::Time::unscaledTime() - start > waitingTime) break;
    }
    _ping.reset();
    // After a timeout this is still the earlier answer: if that was reachable, the routine waits
    // the long interval and tries the same address again.
    if (_isAvailable) {
      co_await engine::RealSeconds{INTERVAL_AVAILABLE};
    } else {
      co_await engine::RealSeconds{INTERVAL_NOT_AVAILABLE};
      // Wraps around: with four addresses, index 3 is followed by 0.
      _index = (_index + 1) % pingAddress.size();
    }
  }
}

void InternetChecker::Success() {
  // Set before the event is raised, so a handler that reads IsAvailable sees the new answer;
  // Failure keeps the same order.
  _isAvailable = true;
  OnInternetAvailable.Raise();
}

void InternetChecker::Failure() {
  _isAvailable = false;
  OnInternetIsNotAvailable.Raise();
}

}  // namespace game
