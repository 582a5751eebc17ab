#pragma once
// The privacy-policy consent panel: the policy with links to the terms of service and to the
// privacy policy, and one accept button; nothing else closes it. The ad module decides when to
// ask and opens it; the start-up loading holds back while it is on screen. The acceptance is
// kept in the preferences (PrivacyPolicyData), so the panel never shows again once accepted.
//
// One panel per running game (per world): the first to wake registers itself and survives scene changes.
// The document addresses are build settings ("privacyPolicy" in content/settings.json); a
// relative one names a document shipped in the content folder. A local document opens in the
// panel's own document view (its heading, its text, a close button), so a player reads it without
// leaving the game; any other address goes to the system's opener.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace game {

class PrivacyPolicyData {
 public:
  static constexpr const char* ACCEPT = "PrivacyPolicyAccept";
  // True only when the stored integer is exactly 1.
  static bool IsAccepted();
  static void SetAccepted(bool accepted);
};

class PrivacyPolicy : public engine::Component {
 public:
  static constexpr const char* ID = "terms_of_use";

  struct Fields {
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::UIButton> _termsButton;
    engine::Ref<engine::UIButton> _privacyButton;
    engine::Ref<engine::UIButton> _acceptButton;
    // The document view over the panel; without it every address goes to the opener.
    engine::Ref<engine::GameObject> _documentPanel;
    engine::Ref<engine::UIText> _documentTitle;
    engine::Ref<engine::UIText> _documentText;
    engine::Ref<engine::UIButton> _documentCloseButton;
    template <class V>
    void VisitFields(V& visit) {
      visit("_panel", _panel);
      visit("_termsButton", _termsButton);
      visit("_privacyButton", _privacyButton);
      visit("_acceptButton", _acceptButton);
      visit("_documentPanel", _documentPanel);
      visit("_documentTitle", _documentTitle);
      visit("_documentText", _documentText);
      visit("_documentCloseButton", _documentCloseButton);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Opens the registered panel; `callback` gets true once the player accepts (false if the panel
  // closes otherwise). A second Show while open answers the first requester with true and keeps
  // only the second callback. Without a registered panel the callback gets false at once.
  static void Show(std::function<void(bool)> callback);
  static bool IsShow() { return *_isShow; }
  static std::string URLPrivacyPolicy();
  static std::string URLTermsOfService();
  static PrivacyPolicy* Instance() { return _instance->Get(); }

  engine::UIButton* AcceptButton() const { return _fields._acceptButton.Get(); }
  bool IsDocumentShown() const;
  // What the document view shows now.
  const engine::UIText* DocumentText() const { return _fields._documentText.Get(); }

  void OnTermsOfService();
  void OnPrivacyPolicy();
  void OnAccept();
  void OnCloseDocument();

  static inline engine::WorldEvent<> OnShowEvent;
  static inline engine::WorldEvent<> OnHideEvent;

  // For code that builds the panel itself (tests).
  void SetFields(Fields fields) { _fields = std::move(fields); }
  void SetAddresses(std::string termsOfService, std::string privacyPolicy);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Close();
  void ReadAddresses();
  void OpenDocument(const std::string& address);

  static inline engine::WorldLocal<engine::Ref<PrivacyPolicy>> _instance;
  static inline engine::WorldLocal<bool> _isShow;

  Fields _fields;
  std::string _URLTermsOfService;
  std::string _URLPrivacyPolicy;
  std::function<void(bool)> _callback;
  bool _wired = false;
};

}  // namespace game
