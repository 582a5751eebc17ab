#pragma once
// The perk choice panel: it pauses the game and offers three perks of the tank on three buttons.
// A press raises that perk by one level, slides in a tip with the perk's icon, name and
// description for PERK_TIP_SECONDS, raises OnPowerUp and resumes play. After a boss (the boss
// variant) an interstitial comes first when the ad facade allows one; the panel stays up, and
// presses are ignored, until it has closed. The first two picks after play starts draw from the
// tank's starter perks, later ones from every perk that can still be upgraded.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/abilities/ButtonData.h"
#include "game/abilities/PerkIcon.h"
#include "game/combat/Player.h"
#include "game/frame/Singleton.h"

namespace game {

class UISelectAbility : public Singleton<UISelectAbility> {
 public:
  static constexpr float PERK_TIP_SECONDS = 3.0f;
  static constexpr glm::vec2 TIP_PARKED{1000.0f, 600.0f};
  static constexpr glm::vec2 TIP_SHOWN{0.0f, 600.0f};
  static constexpr int COUNT_BUTTONS = 3;
  static constexpr size_t CANDIDATES_RESERVED = 32;  // more than the tank has perks
  // The panel's frame grows from POP_SCALE to full size over POP_SECONDS as it shows.
  static constexpr float POP_SCALE = 0.9f;
  static constexpr float POP_SECONDS = 0.2f;

  struct Fields {
    engine::Ref<engine::RectTransform> perkTipFrame;
    engine::Ref<PerkIcon> perkTipIcon;
    engine::Ref<engine::UIText> nameText;
    engine::Ref<engine::UIText> descriptionText;
    engine::Ref<Player> _player;
    engine::Ref<engine::GameObject> _panel;
    std::vector<ButtonData> _button;
    float smoothTime = 0.3f;  // seconds of the tip's slide in; half of it for the slide out
    engine::Ref<engine::GameObject> panelFrame;  // pops in as the panel shows; may be absent
    engine::Ref<engine::UIText> titleText;  // the perks' title; GUN_TITLE on the gun choice
    template <class V>
    void VisitFields(V& visit) {
      visit("perkTipFrame", perkTipFrame);
      visit("perkTipIcon", perkTipIcon);
      visit("nameText", nameText);
      visit("descriptionText", descriptionText);
      visit("_player", _player);
      visit("_panel", _panel);
      visit("_button", _button);
      visit("smoothTime", smoothTime);
      visit("panelFrame", panelFrame);
      visit("titleText", titleText);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Opens an offer (the boss variant after a boss death); no panel when nothing can be offered.
  static void ShowPanel(bool boss);
  // `count` perks drawn at random from the candidates, in drawing order; with fewer candidates
  // some come again, with none the result is empty. The panel's own buffer, good until the next
  // draw: an offer in play allocates nothing.
  static const std::vector<Ability*>& GetRandomProperties(int count);
  static int CountShow();
  // The gun choice of the boss-only mode: the buttons read GUN_NAMES and a press only closes the
  // panel and raises OnChoiceMade (see BossOnlyController).
  static void ShowBossPanel();
  static constexpr const char* GUN_NAMES[COUNT_BUTTONS] = {"GATLING", "TOWER", "ROCKETLAUNCHER"};
  static constexpr const char* GUN_TITLE = "CHOOSE A GUN";

  // The handler of the buttons, index 0, 1, 2.
  void OnActivePowerUp(int index);

  bool IsShown() const;
  bool IsWaitShow() const { return isWaitShow; }
  bool IsGunShow() const { return _isGunShow; }
  // The perks on the buttons, by button index.
  const std::vector<engine::Ref<Ability>>& Offered() const { return _bufProperties; }
  const std::vector<ButtonData>& Buttons() const { return _fields._button; }
  bool IsTipShown() const;

  // Raised after every pick.
  static inline engine::WorldEvent<> OnPowerUp;
  // Raised with the button's index as the panel closes after a press, perk or gun: after the
  // boss variant's interstitial, so a new offer made then finds the game unpaused.
  static inline engine::WorldEvent<int> OnChoiceMade;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;

 private:
  // The panel and its tip start hidden: their icons' shapes and room for the perks' texts are
  // made as the panel is set up, so that an offer and a pick in play allocate nothing.
  void MakeAhead();
  // Room in the texts for the longest name and description of the tank's perks.
  void ReservePerkTexts();
  void Show(bool boss);
  void ShowGuns();
  // Back to the perks' look after a gun choice.
  void LeaveGunChoice();
  void SetIconsShown(bool shown);
  void ShowPerkTip(const Ability& perk);
  void HidePerkTip();
  void HidePanel();
  void OnPlay();
  void OnAdFailed();
  static void OnBossAdClosed();
  engine::Routine Slide(glm::vec2 target, float smoothTime);
  engine::Routine Pop();
  void StopSlide();

  Fields _fields;
  std::vector<engine::Ref<Ability>> _bufProperties;
  std::vector<Ability*> _candidates;  // of a draw
  std::vector<Ability*> _drawn;
  std::string _effectLine;  // room in which a card's effect line is fitted
  float _nameSize = 40.0f;  // the names' size from content, which a long name shrinks from
  int _countShow = 0;
  glm::vec2 velocity{0.0f};
  bool _isBossShow = false;
  bool _isGunShow = false;
  int _pressedIndex = -1;  // the press the panel closes for, raised as OnChoiceMade
  std::string _perkTitle;  // the title text's own, shown again after a gun choice
  bool isWaitShow = false;
  bool _tipShown = false;
  engine::RoutineHandle _slide;
  engine::RoutineHandle _pop;
  engine::InvokeHandle _hideTip;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
