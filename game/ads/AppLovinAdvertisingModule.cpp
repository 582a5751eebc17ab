/*
 * Brings up the mediation SDK behind the player's privacy consent and routes the facade's calls to
 * two shared ad units. Initialization makes the units, then control passes through StartSdk and
 * the SDK's initialized event either to the consent panel or straight to CompliteInitialized,
 * which starts the units and reports completion. Progress is kept in flags: _isInit means the SDK
 * was asked to start, _isConsentPending that the panel awaits its answer, and _isInitSDK that the
 * units may be used. Lookups by placement find nothing until that last flag is set.
 */
#include "game/ads/AppLovinAdvertisingModule.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/DebugLogger.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "game/ads/Advertising.h"
#include "game/ads/AppLovinAdvertisingElements.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/frame/InternetChecker.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

using StatusEnum = AdvertisingModuleElement::StatusEnum;
using ConsentDialogState = services::mediation::ConsentDialogState;

const char* BoolText(bool value) { return value ? "True" : "False"; }

template <class T>
void ReadSetting(const nlohmann::json& ads, const char* key, T& value) {
  const auto found = ads.find(key);
  if (found == ads.end()) return;
  // The value is assigned only after the conversion has succeeded, so a wrong kind leaves the
  // default whole; one bad entry rejects an entire list. Catching here lets the remaining fields
  // still be read.
  try {
    value = found->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::Debug::LogError(std::string("settings.json: ads.") + key + " has the wrong kind of value");
  }
}

}  // namespace

AdvertisingSettings AdvertisingSettings::FromContent() {
  AdvertisingSettings settings;
  const engine::World* world = engine::World::TryCurrent();
  engine::Content* content = world ? world->content() : nullptr;
  if (!content) return settings;
  try {
    const nlohmann::json& all = content->settings();
    const auto ads = all.find("ads");
    if (ads != all.end() && ads->is_object()) {
      ReadSetting(*ads, "SdkKey", settings.SdkKey);
      ReadSetting(*ads, "_interstitialAdUnits", settings._interstitialAdUnits);
      ReadSetting(*ads, "_rewardedAdUnits", settings._rewardedAdUnits);
    }
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("settings.json: ads: ") + error.what());
  }
  // An empty array in the settings replaces the default entry, and MakeUnits calls front() on both
  // lists, which is undefined for an empty vector; so one entry is put back.
  if (settings._interstitialAdUnits.empty()) settings._interstitialAdUnits.emplace_back();
  if (settings._rewardedAdUnits.empty()) settings._rewardedAdUnits.emplace_back();
  return settings;
}

AppLovinAdvertisingModule::AppLovinAdvertisingModule(services::mediation::IMediationSdk* sdk,
                                                     AdvertisingSettings settings)
    : _sdk(sdk), _settings(std::move(settings)) {}

void AppLovinAdvertisingModule::ShowMediationDebugger() {
  if (_sdk) _sdk->ShowMediationDebugger();
}

// Destroy runs while the units and subscriptions still exist. Clearing the flag then turns a
// consent answer still held elsewhere into a no-op, since it tests the flag before touching the
// module.
AppLovinAdvertisingModule::~AppLovinAdvertisingModule() {
  Destroy();
  *_alive = false;
}

void AppLovinAdvertisingModule::Initialization(Advertising& advertising,
                                               std::function<void()> completion) {
  if (_isInit) {
    engine::DebugLogger::LogWarning("AppLovin module is Initialuzation!");
    return;
  }
  engine::DebugLogger::LogFormat("AppLovin module start Initialuzation! PP:{0}",
                                 BoolText(PrivacyPolicy::IsShow()));
  _isInitSDK = false;
  _advertising = engine::Ref<Advertising>(&advertising);
  _callbackInitSDK = std::move(completion);
  if (!_sdk) {
    engine::Debug::LogError("AppLovin module: no mediation SDK is installed; ads stay off");
    return;
  }
  // While a visible policy panel delays the SDK, _isInit is still false and a repeated call gets
  // this far; the units already made are then kept.
  if (_units.empty()) MakeUnits(&advertising);
  if (!_consentAnswer) _consentAnswer = MakeConsentAnswer();
  if (PrivacyPolicy::IsShow()) {
    _onPolicyHidden = PrivacyPolicy::OnHideEvent.Subscribe([this] {
      _onPolicyHidden.Reset();
      StartSdk();
    });
    return;
  }
  StartSdk();
}

void AppLovinAdvertisingModule::StartSdk() {
  if (_isInit || _isDestroyed) return;
  engine::DebugLogger::Log("AppLovin module start Initialuzation SDK!");
  // Subscribed before InitializeSdk, so that an initialized event raised during that very call is
  // not missed.
  _onSdkInitialized = _sdk->OnSdkInitializedEvent.Subscribe(
      [this](const services::mediation::SdkConfiguration& configuration) {
        OnSdkInitialized(configuration);
      });
  _sdk->SetSdkKey(_settings.SdkKey);
  _sdk->InitializeSdk();
  _sdk->SetIsAgeRestrictedUser(false);
  _isInit = true;
}

void AppLovinAdvertisingModule::OnSdkInitialized(
    const services::mediation::SdkConfiguration& configuration) {
  // A repeated event is ignored once the units run or while the panel is open, where it could open
  // a second panel.
  if (_isInitSDK || _isConsentPending) return;
  const bool accepted = _sdk->HasUserConsent() && PrivacyPolicyData::IsAccepted();
  engine::DebugLogger::LogFormat("AppLovin SDK initialized. Consent dialog state:{0} accepted:{1} auto:{2} {3}",
                                 static_cast<int>(configuration.ConsentDialogState),
                                 BoolText(accepted), BoolText(false), "Android!");
  // Acceptance needs both the SDK's consent flag and the stored policy answer. Where the consent
  // dialog applies, lacking it opens the panel; otherwise an unaccepted player goes straight on
  // when online and meets the panel only when offline.
  if (configuration.ConsentDialogState == ConsentDialogState::Applies && !accepted) {
    ShowPrivacyPolicy();
  } else if (accepted || InternetChecker::IsAvailable()) {
    CompliteInitialized();
  } else {
    ShowPrivacyPolicy();
  }
}

void AppLovinAdvertisingModule::ShowPrivacyPolicy() {
  // The policy can be accepted while the SDK's own consent flag is unset, which makes the caller's
  // test fail; the flag is then set to match and no panel opens.
  if (PrivacyPolicyData::IsAccepted()) {
    _sdk->SetHasUserConsent(true);
    CompliteInitialized();
    return;
  }
  _isConsentPending = true;
  ProjectContext::PauseManager().SetPaused(true);
  PrivacyPolicy::Show(_consentAnswer ? std::exchange(_consentAnswer, nullptr)
                                     : MakeConsentAnswer());
}

std::function<void(bool)> AppLovinAdvertisingModule::MakeConsentAnswer() {
  std::weak_ptr<bool> alive = _alive;
  return [this, alive](bool accepted) {
    // The weak pointer expires once the module's members are gone, and the flag covers the time
    // before that, while the destructor is still running.
    if (alive.expired() || !*alive.lock()) return;
    _isConsentPending = false;
    // The pause is lifted before the answer is looked at, so a refusal also lets the game go on.
    ProjectContext::PauseManager().SetPaused(false);
    if (!accepted) {
      // The panel went away without the player's acceptance: ads stay off this session.
      engine::Debug::LogWarning("AppLovin module: the privacy policy was not accepted; ads stay off");
      return;
    }
    _sdk->SetHasUserConsent(true);
    CompliteInitialized();
  };
}

void AppLovinAdvertisingModule::MakeUnits(Advertising* advertising) {
  const auto systems = AdvertisingEnums::Systems::AppLovinMax;
  auto interstitial = std::make_unique<AppLovinInterstitialAdvertisingElement>(
      *_sdk, _settings._interstitialAdUnits.front(), systems, advertising, 0.0f);
  auto rewarded = std::make_unique<AppLovinRewardedAdvertisingElement>(
      *_sdk, _settings._rewardedAdUnits.front(), systems, advertising, REWARDED_DELAY_LOADING);
  // The map holds plain pointers to units that _units will own; moving a unique_ptr leaves its
  // object in place, so they stay valid. A placement in neither list, such as Level_Banner, has no
  // unit, so IsRedy gives false and GetStatus gives Empty.
  for (Placement placement : {Placement::Level_Replay, Placement::Level_Leave,
                              Placement::Level_Win_Boss, Placement::Level_Win}) {
    _elements[placement] = interstitial.get();
  }
  for (Placement placement : {Placement::Level_Continue, Placement::Menu_Upgrade,
                              Placement::Menu_Offline_Coin, Placement::Menu_Free_Pack_Currency,
                              Placement::Menu_Free_Pack_Chest}) {
    _elements[placement] = rewarded.get();
  }
  _units.push_back(std::move(interstitial));
  _units.push_back(std::move(rewarded));
}

void AppLovinAdvertisingModule::CompliteInitialized() {
  if (_isInitSDK || _isDestroyed) return;
  for (const auto& unit : _units) unit->Start();
  // The completion runs before the flag is set: what it calls at once still meets the
  // not-initialized answers, as the listeners of the facade's event expect.
  if (_callbackInitSDK) _callbackInitSDK();
  _isInitSDK = true;
}

AdvertisingModuleElement* AppLovinAdvertisingModule::Element(Placement placement) const {
  // The map is filled before consent is settled, so this flag, not the map's content, decides
  // whether a unit may be reached.
  if (!_isInitSDK) return nullptr;
  const auto found = _elements.find(placement);
  return found == _elements.end() ? nullptr : found->second;
}

void AppLovinAdvertisingModule::StartLoading(Placement placement) {
  if (!_isInitSDK) {
    engine::DebugLogger::LogErrorFormat("AppLovin SDK not initialized. Start loading {0}",
                                        AdvertisingEnums::Name(placement));
    return;
  }
  if (AdvertisingModuleElement* element = Element(placement)) element->StartLoading();
}

void AppLovinAdvertisingModule::Show(Type type, Placement placement, CallbackShowDelegate callback) {
  if (!_isInitSDK) {
    engine::DebugLogger::LogErrorFormat("AppLovin SDK not initialized. Can't show {0} index {1}",
                                        AdvertisingEnums::Name(type), AdvertisingEnums::Name(placement));
    if (callback) callback(false);
    return;
  }
  if (AdvertisingModuleElement* element = Element(placement)) element->Show(placement, std::move(callback));
}

void AppLovinAdvertisingModule::Hide(Type type, Placement placement, CallbackShowDelegate callback) {
  if (!_isInitSDK) {
    engine::DebugLogger::LogErrorFormat("AppLovin SDK not initialized. Can't hide {0} index {1}",
                                        AdvertisingEnums::Name(type), AdvertisingEnums::Name(placement));
    if (callback) callback(false);
    return;
  }
  if (AdvertisingModuleElement* element = Element(placement)) element->Hide(placement, std::move(callback));
}

bool AppLovinAdvertisingModule::IsRedy(Type type, Placement placement) {
  if (!_isInitSDK) {
    engine::DebugLogger::LogErrorFormat("AppLovin SDK not initialized. Can't check isRedy {0} placement {1}",
                                        AdvertisingEnums::Name(type), AdvertisingEnums::Name(placement));
    return false;
  }
  AdvertisingModuleElement* element = Element(placement);
  return element && element->IsReady();
}

engine::DateTime AppLovinAdvertisingModule::GetLastTimeShow(Placement placement) {
  AdvertisingModuleElement* element = Element(placement);
  return element ? element->LastTimeAvtoShow() : AdvertisingEnums::NoShowTime();
}

AdvertisingModuleElement::StatusEnum AppLovinAdvertisingModule::GetStatus(Type, Placement placement) {
  AdvertisingModuleElement* element = Element(placement);
  return element ? element->Status() : StatusEnum::Empty;
}

void AppLovinAdvertisingModule::Destroy() {
  if (_isDestroyed) return;
  _isDestroyed = true;
  _onPolicyHidden.Reset();
  if (_isInit) _onSdkInitialized.Reset();
  // The walk goes by placement, so a unit is reached once for each placement it serves: four times
  // for the interstitial, five for the rewarded. This relies on the element's Destroy tolerating
  // repeats. The objects themselves live on in _units.
  for (auto& [placement, element] : _elements) element->Destroy();
}

}  // namespace game
