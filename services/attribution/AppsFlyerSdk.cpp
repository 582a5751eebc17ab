/*
 * Answers the attribution calls locally, from a small state kept per world. initSDK records the
 * receiver and must come first; startSDK then calls that receiver back before it returns, with a
 * fixed organic result. The receiver can turn the JSON text into a map with
 * CallbackStringToDictionary.
 */
#include "services/attribution/AppsFlyerSdk.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace services::attribution {
namespace {

struct State {
  bool initialized = false;
  int starts = 0;
  IAppsFlyerConversionData* receiver = nullptr;
};

State& TheState() {
  static engine::WorldLocal<State> state;
  return *state;
}

}  // namespace

void AppsFlyer::initSDK(const std::string& devKey, const std::string& appID,
                        IAppsFlyerConversionData* receiver) {
  State& state = TheState();
  state.initialized = true;
  state.receiver = receiver;
  engine::Debug::Log("AppsFlyer (local stand-in): initSDK, developer key " + Masked(devKey) +
                     ", application " + Masked(appID) + "; nothing is sent");
}

void AppsFlyer::startSDK() {
  State& state = TheState();
  if (!state.initialized || state.starts > 0) {
    engine::Debug::LogWarning(state.initialized ? "AppsFlyer (local stand-in): started already"
                                                : "AppsFlyer (local stand-in): startSDK before initSDK");
    return;
  }
  // Counted before the callback, so a receiver that calls startSDK again from inside it is turned
  // away instead of recursing.
  ++state.starts;
  engine::Debug::Log("AppsFlyer (local stand-in): startSDK; the install is reported as organic");
  if (state.receiver) state.receiver->onConversionDataSuccess(ORGANIC_CONVERSION);
}

void AppsFlyer::AFLog(std::string_view methodName, std::string_view text) {
  engine::Debug::Log("AppsFlyer: " + std::string(methodName) + ": " + std::string(text));
}

std::map<std::string, std::string> AppsFlyer::CallbackStringToDictionary(const std::string& text) {
  std::map<std::string, std::string> fields;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // takes the same path as a JSON array or number.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    engine::Debug::LogWarning("AppsFlyer: a callback's text is not a JSON object");
    return fields;
  }
  for (const auto& [key, value] : parsed.items()) {
    // Strings are taken without their quotes and other values as JSON text:
    // {"a":"x","n":5,"b":null} gives x, 5 and null.
    fields[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return fields;
}

bool AppsFlyer::IsStarted() { return TheState().starts > 0; }
int AppsFlyer::StartCount() { return TheState().starts; }

// Eleven characters show nothing but the length; twelve show the first four. Length is counted in
// bytes.
std::string AppsFlyer::Masked(std::string_view secret) {
  // Below twelve characters even four would give away a third of it.
  const std::string shown = secret.size() >= 12 ? std::string(secret.substr(0, 4)) : std::string();
  return shown + "\u2026 (" + std::to_string(secret.size()) + " characters)";
}

}  // namespace services::attribution
