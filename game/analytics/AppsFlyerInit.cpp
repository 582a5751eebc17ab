/*
 * Brings the attribution SDK up through a chain of events rather than one call. Awake claims the
 * per-world instance slot, reads the settings and waits for the ad module; its event schedules
 * StartSdk, which starts the SDK and then announces completion. The SDK gets the registered
 * component as its conversion listener, so its answers arrive in the on... methods.
 */
#include "game/analytics/AppsFlyerInit.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "game/ads/Advertising.h"

namespace game {
namespace {

using services::attribution::AppsFlyer;

// The key and identifier of the build settings; a missing one stays empty, with an error.
void ReadAppsFlyerSettings(std::string& devKey, std::string& appID) {
  // With no world or no content both strings stay untouched, and nothing is logged.
  const engine::World* world = engine::World::TryCurrent();
  engine::Content* content = world ? world->content() : nullptr;
  if (!content) return;
  const nlohmann::json& settings = content->settings();
  const auto appsFlyer = settings.find("appsFlyer");
  for (const auto& [key, value] : {std::pair{"_devKey", &devKey}, std::pair{"_appID", &appID}}) {
    // The order matters: the iterator is dereferenced only once it is known not to be end(), and
    // the text check comes last because get<std::string>() throws on other types. A numeric _appID
    // is logged and skipped, while a valid _devKey is still read.
    if (appsFlyer == settings.end() || !appsFlyer->is_object() || !appsFlyer->contains(key) ||
        !appsFlyer->at(key).is_string()) {
      engine::Debug::LogError(std::string("settings.json: appsFlyer.") + key + " is missing or not a text");
      continue;
    }
    *value = appsFlyer->at(key).get<std::string>();
  }
}

}  // namespace

bool AppsFlyerInit::IsInitialization() {
  const AppsFlyerInit* instance = _instance->Get();
  return instance && instance->isInit;
}

void AppsFlyerInit::Awake() {
  // Leaving here keeps a second copy from replacing the registered one or subscribing, which would
  // start the SDK again.
  if (_instance->Get()) {
    engine::Destroy(&gameObject());
    return;
  }
  *_instance = engine::Ref<AppsFlyerInit>(this);
  isInit = false;
  engine::DontDestroyOnLoad(&gameObject());
  ReadAppsFlyerSettings(_devKey, _appID);
  _onModuleInitialization = Advertising::ModuleInitilizationEvent.Subscribe([this] {
    // Dropped at the first event, so a repeated one schedules no second start.
    _onModuleInitialization.Reset();
    Invoke([this] { StartSdk(); }, START_DELAY);
  });
}

void AppsFlyerInit::StartSdk() {
  engine::Debug::Log("AppsFlyer Initialization!");
  AppsFlyerInit& registered = *_instance->Get();
  AppsFlyer::initSDK(registered._devKey, registered._appID, &registered);
  AppsFlyer::startSDK();
  // Set before the event is raised, so a listener that asks IsInitialization() already gets true.
  isInit = true;
  OnInitializationComplite.Raise();
}

void AppsFlyerInit::onConversionDataSuccess(const std::string& conversionData) {
  AppsFlyer::AFLog("onConversionDataSuccess", conversionData);
  AppsFlyer::CallbackStringToDictionary(conversionData);
}

void AppsFlyerInit::onConversionDataFail(const std::string& error) {
  AppsFlyer::AFLog("onConversionDataFail", error);
}

void AppsFlyerInit::onAppOpenAttribution(const std::string& attributionData) {
  AppsFlyer::AFLog("onAppOpenAttribution", attributionData);
  AppsFlyer::CallbackStringToDictionary(attributionData);
}

void AppsFlyerInit::onAppOpenAttributionFailure(const std::string& error) {
  AppsFlyer::AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace game
