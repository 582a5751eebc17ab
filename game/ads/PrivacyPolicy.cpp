/*
 * Runs the one registered consent panel of a world. Awake claims the registration and reads the
 * document addresses, Start wires the buttons, Show opens the panel and keeps the requester's
 * callback, and OnAccept or OnDestroy answers it. The callback is taken out of its member before
 * it is called, so a requester is never answered twice. The open flag belongs to the world rather
 * than to the panel, so each path that closes the panel must lower it.
 */
#include "game/ads/PrivacyPolicy.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/ui/UIButton.h"
#include "game/ads/PolicyDocument.h"

namespace game {
namespace {

// A relative address names a document in the content folder.
std::string ResolveAddress(const std::string& address, const engine::Content* content) {
  if (address.empty() || address.find("://") != std::string::npos || !content) return address;
  return "file://" + content->root() + "/" + address;
}

}  // namespace

bool PrivacyPolicyData::IsAccepted() { return engine::Preferences::GetInt(ACCEPT, 0) == 1; }

void PrivacyPolicyData::SetAccepted(bool accepted) {
  engine::Preferences::SetInt(ACCEPT, accepted ? 1 : 0);
}

void PrivacyPolicy::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

void PrivacyPolicy::Awake() {
  // A second panel removes its own object and leaves before it touches the shared flag or the
  // registration; OnDestroy makes the same check, so its end does not unregister the first.
  if (*_instance && _instance->Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  *_instance = engine::Ref<PrivacyPolicy>(this);
  *_isShow = false;
  engine::DontDestroyOnLoad(&gameObject());
  ReadAddresses();
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(false);
  if (engine::GameObject* document = _fields._documentPanel.Get()) document->SetActive(false);
  // The panel may open and close during play: what that needs is made now.
  engine::Preferences::Reserve(PrivacyPolicyData::ACCEPT);
}

void PrivacyPolicy::Start() {
  // A repeated Start would add the listeners again, and one press would then run its handler
  // twice.
  if (_wired) return;
  _wired = true;
  // The listeners hold a Ref and test it, so a press that comes after the panel is gone does
  // nothing.
  engine::Ref<PrivacyPolicy> self(this);
  if (engine::UIButton* button = _fields._termsButton.Get())
    button->onClick().AddListener([self] { if (self) self->OnTermsOfService(); });
  if (engine::UIButton* button = _fields._privacyButton.Get())
    button->onClick().AddListener([self] { if (self) self->OnPrivacyPolicy(); });
  if (engine::UIButton* button = _fields._acceptButton.Get())
    button->onClick().AddListener([self] { if (self) self->OnAccept(); });
  if (engine::UIButton* button = _fields._documentCloseButton.Get())
    button->onClick().AddListener([self] { if (self) self->OnCloseDocument(); });
}

void PrivacyPolicy::OnDestroy() {
  if (_instance->Get() != this) return;
  _instance->Reset();
  // A requester still waiting hears that no acceptance will come from this panel.
  if (*_isShow) {
    *_isShow = false;
    // The registration is already reset, so a Show made from inside this callback finds no panel
    // and is answered false at once.
    if (auto callback = std::exchange(_callback, nullptr)) callback(false);
    OnHideEvent.Raise();
  }
}

void PrivacyPolicy::ReadAddresses() {
  engine::Content* content = world().content();
  if (!content) return;
  // A member of the wrong type, such as a number where the address should be, makes value() throw.
  // SetAddresses runs only after both reads succeed, so an error leaves both addresses as they
  // were.
  try {
    const nlohmann::json& settings = content->settings();
    const auto policy = settings.find("privacyPolicy");
    if (policy == settings.end() || !policy->is_object()) return;
    const std::string terms = policy->value("_URLTermsOfService", std::string());
    const std::string privacy = policy->value("_URLPrivacyPolicy", std::string());
    SetAddresses(ResolveAddress(terms, content), ResolveAddress(privacy, content));
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("settings.json: privacyPolicy: ") + error.what());
  }
}

void PrivacyPolicy::SetAddresses(std::string termsOfService, std::string privacyPolicy) {
  _URLTermsOfService = std::move(termsOfService);
  _URLPrivacyPolicy = std::move(privacyPolicy);
}

std::string PrivacyPolicy::URLPrivacyPolicy() {
  PrivacyPolicy* instance = _instance->Get();
  return instance ? instance->_URLPrivacyPolicy : std::string();
}

std::string PrivacyPolicy::URLTermsOfService() {
  PrivacyPolicy* instance = _instance->Get();
  return instance ? instance->_URLTermsOfService : std::string();
}

void PrivacyPolicy::Show(std::function<void(bool)> callback) {
  PrivacyPolicy* instance = _instance->Get();
  if (!instance) {
    engine::Debug::LogError("PrivacyPolicy, Show, instance is null!");
    if (callback) callback(false);
    return;
  }
  if (*_isShow) {
    if (auto pending = std::exchange(instance->_callback, nullptr)) pending(true);
  }
  *_isShow = true;
  // Stored before the panel appears and the event is raised, so a listener that accepts right away
  // still has a callback to answer.
  instance->_callback = std::move(callback);
  if (engine::GameObject* panel = instance->_fields._panel.Get()) panel->SetActive(true);
  OnShowEvent.Raise();
}

void PrivacyPolicy::OnTermsOfService() { OpenDocument(_URLTermsOfService); }

void PrivacyPolicy::OnPrivacyPolicy() { OpenDocument(_URLPrivacyPolicy); }

void PrivacyPolicy::OpenDocument(const std::string& address) {
  engine::GameObject* view = _fields._documentPanel.Get();
  // Searching backwards from position 0 matches only at the very start, which makes this a prefix
  // test.
  if (!view || address.rfind("file://", 0) != 0) {
    engine::Application::OpenURL(address);
    return;
  }
  const std::optional<PolicyDocument> document = PolicyDocument::Read(address);
  if (engine::UIText* title = _fields._documentTitle.Get()) {
    title->SetText(document && !document->title.empty() ? document->title : "DOCUMENT");
  }
  if (engine::UIText* text = _fields._documentText.Get()) {
    text->SetText(document ? document->text : "This document cannot be read here. It ships with the game in content/docs/.");
  }
  view->SetActive(true);
}

void PrivacyPolicy::OnCloseDocument() {
  if (engine::GameObject* view = _fields._documentPanel.Get()) view->SetActive(false);
}

bool PrivacyPolicy::IsDocumentShown() const {
  const engine::GameObject* view = _fields._documentPanel.Get();
  return view && view->activeSelf();
}

void PrivacyPolicy::OnAccept() {
  if (!*_isShow) return;
  // Stored before the callback runs, so a requester that asks IsAccepted from its answer reads the
  // new state.
  PrivacyPolicyData::SetAccepted(true);
  if (auto callback = std::exchange(_callback, nullptr)) callback(true);
  Close();
}

void PrivacyPolicy::Close() {
  *_isShow = false;
  // The document view closes along with the panel, so the next Show does not open with an old
  // document over it.
  OnCloseDocument();
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(false);
  // After OnAccept the member is normally empty. It holds a callback only if the requester called
  // Show again from its answer, and that one gets false.
  if (auto callback = std::exchange(_callback, nullptr)) callback(false);
  OnHideEvent.Raise();
}

}  // namespace game
