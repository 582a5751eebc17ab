/*
 * Runs the panel on which the player picks one of several drawn perks, or a gun, while the game is
 * paused. Show and ShowGuns fill the same cards and open the panel; a press reaches
 * OnActivePowerUp, which applies a perk, and HidePanel then closes the panel, resumes the game and
 * reports the pressed index. After a boss the closing may wait for an interstitial ad to end or
 * fail. A picked perk also slides in a tip that hides itself after a time. OnPlay puts all this
 * back to its starting state for a new run.
 */
#include "game/abilities/UISelectAbility.h"

#include "engine/content/Fields.h"
#include "game/abilities/PerkCardText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/DebugLogger.h"
#include "engine/Random.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "game/ads/Advertising.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

using Ads = AdvertisingEnums;

// Canvas pixels from its target at which the tip's slide ends.
constexpr float SNAP_DISTANCE = 0.5f;

// What a button says at its foot: that the perk is new, or the level held and the one the pick
// gives (levels count from 0 in the game and from 1 on the screen).
std::string LevelLabel(const Ability& perk) {
  // A negative level means the perk is not held yet; a perk held at level 0 reads "LV 1 → LV 2"
  // without the second "LV".
  if (perk.Level() < 0) return "NEW";
  return "LV " + std::to_string(perk.Level() + 1) + " \xE2\x86\x92 " + std::to_string(perk.Level() + 2);  // U+2192
}

// The effect line of a card, fitted to its text box.
void ShowEffect(engine::UIText& text, const Ability& perk, std::string& line) {
  const auto* rect = text.gameObject().GetComponent<engine::RectTransform>();
  const glm::vec2 box = rect ? rect->sizeDelta() : glm::vec2(264.0f, 120.0f);
  FitCardText(perk.Description(), box, text.fontSize(), line);
  text.SetText(line);
}

}  // namespace

void UISelectAbility::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void UISelectAbility::InitializationSingleton() {
  _subscriptions.push_back(GameStatus::PlayE.Subscribe([this] { OnPlay(); }));
  _subscriptions.push_back(
      AdvertisingModuleElement::OnFailShowEvent.Subscribe([this](auto&) { OnAdFailed(); }));
  _subscriptions.push_back(AdvertisingModuleElement::OnFailShowNotReadyEvent.Subscribe(
      [this](auto&) { OnAdFailed(); }));
  for (size_t i = 0; i < _fields._button.size(); ++i) {
    if (engine::UIButton* button = _fields._button[i].Button.Get()) {
      // The reference is resolved at the press, so a press that arrives after the panel is gone
      // does nothing.
      button->onClick().AddListener(
          [ref = engine::Ref<UISelectAbility>(this), i] {
            if (UISelectAbility* panel = ref.Get()) panel->OnActivePowerUp(static_cast<int>(i));
          });
    }
  }
  MakeAhead();
  // Kept now because the gun choice overwrites the title; LeaveGunChoice writes this text back.
  if (const engine::UIText* title = _fields.titleText.Get()) _perkTitle = title->text();
  _bufProperties.reserve(COUNT_BUTTONS);
  _drawn.reserve(COUNT_BUTTONS);
  _candidates.reserve(CANDIDATES_RESERVED);
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(false);
  if (engine::RectTransform* tip = _fields.perkTipFrame.Get()) {
    tip->SetAnchoredPosition(TIP_PARKED);
    tip->gameObject().SetActive(false);
  }
}

void UISelectAbility::MakeAhead() {
  if (!_fields._button.empty()) {
    // The first card's size serves as the upper limit for the names on every card. It has to be
    // read before a name is fitted, or a shrunken size would become the new limit.
    if (const engine::UIText* name = _fields._button.front().NameText.Get()) _nameSize = name->fontSize();
  }
  for (const ButtonData& button : _fields._button) {
    if (PerkIcon* icon = button.Icon.Get()) icon->MakeLayers();
    for (const engine::Ref<PerkIcon>& ref : button.images) {
      if (PerkIcon* image = ref.Get()) image->MakeLayers();
    }
  }
  if (PerkIcon* icon = _fields.perkTipIcon.Get()) icon->MakeLayers();
  ReservePerkTexts();
}

// Finds the longest name and description among the tank's perks and reserves that much room in the
// texts, so that filling a card later need not grow them. Without a tank nothing is reserved and
// the texts still work.
void UISelectAbility::ReservePerkTexts() {
  const Player* player =
      _fields._player ? _fields._player.Get() : engine::FindObjectOfType<Player>();
  if (!player) return;
  size_t name = 0;
  size_t description = 0;
  for (const engine::Ref<Ability>& ref : player->Abilities()) {
    if (const Ability* perk = ref.Get()) {
      name = std::max(name, perk->Name().size());
      description = std::max(description, perk->Description().size());
    }
  }
  // An effect line is at most its description and an ellipsis.
  _effectLine.reserve(description + 4);
  for (const ButtonData& button : _fields._button) {
    if (engine::UIText* text = button.NameText.Get()) text->ReserveText(name);
    if (engine::UIText* text = button.EffectText.Get()) text->ReserveText(description + 4);
  }
  if (engine::UIText* text = _fields.nameText.Get()) text->ReserveText(name);
  if (engine::UIText* text = _fields.descriptionText.Get()) text->ReserveText(description);
}

void UISelectAbility::DestroySingleton() {
  _subscriptions.clear();
}

int UISelectAbility::CountShow() {
  return Instance()->_countShow;
}

// Draws `count` perks at random into a buffer the panel owns, so the result holds only until the
// next call. It is empty when there is no tank or no perk has anything to give; otherwise it has
// exactly `count` entries, with repeats if the candidates run out.
const std::vector<Ability*>& UISelectAbility::GetRandomProperties(int count) {
  UISelectAbility& panel = *Instance();
  std::vector<Ability*>& result = panel._drawn;
  std::vector<Ability*>& candidates = panel._candidates;
  result.clear();
  engine::Ref<Player>& tank = panel._fields._player;
  // The panel and the tank come from different content files: unset, it is the scene's tank.
  if (!tank) tank = engine::Ref<Player>(engine::FindObjectOfType<Player>());
  const Player* player = tank.Get();
  if (!player) return result;
  // The count goes up at a perk pick, not when the panel opens, so the special pool serves until
  // two perks have been picked in this run.
  if (CountShow() < 2) {
    player->GetFirstTwoAbilities(candidates);
  } else {
    player->GetAbilitiesCanGrade2(candidates);
  }
  std::erase_if(candidates, [](const Ability* perk) { return !perk->HasSomethingToGive(); });
  if (candidates.empty()) return result;
  for (int i = 0; i < count; ++i) {
    if (!candidates.empty()) {
      const auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
      result.push_back(candidates[at]);
      // Removing the drawn perk keeps the cards different while candidates last. With two
      // candidates and three cards, both are drawn once and the third card repeats one of them.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(result.size())));
      result.push_back(result[at]);
    }
  }
  return result;
}

void UISelectAbility::ShowPanel(bool boss) {
  Instance()->Show(boss);
}

void UISelectAbility::ShowBossPanel() {
  Instance()->ShowGuns();
}

// Opens the panel as a gun choice. The offered perks are cleared and the boss flag dropped, so a
// press cannot grant a perk or start the boss's ad, and a failed ad does not close this choice.
void UISelectAbility::ShowGuns() {
  _isBossShow = false;
  _isGunShow = true;
  _bufProperties.clear();
  SetIconsShown(false);
  if (engine::UIText* title = _fields.titleText.Get()) title->SetText(GUN_TITLE);
  for (size_t i = 0; i < _fields._button.size() && i < COUNT_BUTTONS; ++i) {
    const ButtonData& button = _fields._button[i];
    if (engine::UIText* name = button.NameText.Get()) {
      name->SetText(GUN_NAMES[i]);
      // "ROCKETLAUNCHER" shrinks to the card as a long perk name does.
      const auto* rect = name->gameObject().GetComponent<engine::RectTransform>();
      if (rect) name->SetFontSize(FitFontSize(GUN_NAMES[i], rect->sizeDelta().x, _nameSize));
    }
    if (engine::UIText* level = button.LevelText.Get()) level->SetText("");
    if (engine::UIText* effect = button.EffectText.Get()) effect->SetText("");
  }
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(true);
  // An earlier growth may still be running, and two routines would fight over the frame's scale.
  StopRoutine(_pop);
  _pop = StartRoutine(Pop());
  ProjectContext::PauseManager().SetPaused(true);
}

void UISelectAbility::LeaveGunChoice() {
  // Reads and clears the flag in one step, so callers need not know which choice was last shown:
  // after a perk offer this does nothing.
  if (!std::exchange(_isGunShow, false)) return;
  SetIconsShown(true);
  if (engine::UIText* title = _fields.titleText.Get()) title->SetText(_perkTitle);
}

void UISelectAbility::SetIconsShown(bool shown) {
  for (const ButtonData& button : _fields._button) {
    if (PerkIcon* icon = button.Icon.Get()) icon->gameObject().SetActive(shown);
  }
}

void UISelectAbility::Show(bool boss) {
  _isBossShow = boss;
  const std::vector<Ability*>& drawn = GetRandomProperties(COUNT_BUTTONS);
  // With nothing to offer the panel stays as it was and the game is not paused, so no choice will
  // be reported for this call.
  if (drawn.empty()) return;
  LeaveGunChoice();
  _bufProperties.clear();
  // Kept as references because the pick comes in a later frame; a perk destroyed by then reads as
  // null and is skipped.
  for (Ability* perk : drawn) _bufProperties.emplace_back(perk);
  for (size_t i = 0; i < _fields._button.size() && i < drawn.size(); ++i) {
    const ButtonData& button = _fields._button[i];
    const Ability& perk = *drawn[i];
    if (PerkIcon* icon = button.Icon.Get()) icon->SetIcon(perk.Icon());
    for (const engine::Ref<PerkIcon>& ref : button.images) {
      if (PerkIcon* image = ref.Get()) image->SetIcon(perk.Icon());
    }
    if (engine::UIText* name = button.NameText.Get()) {
      name->SetText(perk.Name());
      // A long name shrinks to the card rather than running over its edges.
      const auto* rect = name->gameObject().GetComponent<engine::RectTransform>();
      if (rect) name->SetFontSize(FitFontSize(perk.Name(), rect->sizeDelta().x, _nameSize));
    }
    if (engine::UIText* level = button.LevelText.Get()) level->SetText(LevelLabel(perk));
    if (engine::UIText* effect = button.EffectText.Get()) ShowEffect(*effect, perk, _effectLine);
  }
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(true);
  StopRoutine(_pop);
  _pop = StartRoutine(Pop());
  ProjectContext::PauseManager().SetPaused(true);
}

engine::Routine UISelectAbility::Pop() {
  const engine::Ref<engine::GameObject> frame = _fields.panelFrame;
  float elapsed = 0.0f;
  for (;;) {
    // Looked up again each frame, since the frame object may be destroyed while the routine waits.
    engine::GameObject* object = frame.Get();
    if (!object) co_return;
    // Ease-out: fast at first, settling at full size.
    const float t = std::min(elapsed / POP_SECONDS, 1.0f);
    // Halfway through, t = 0.5 gives 0.75, so three quarters of the growth is already done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    object->transform().SetLocalScale(glm::vec3(POP_SCALE + (1.0f - POP_SCALE) * eased));
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame{};
    // Unscaled time, so the growth runs on even if the game's time scale is zero during the pause.
    elapsed += engine::Time::unscaledDeltaTime();
  }
}

bool UISelectAbility::IsShown() const {
  const engine::GameObject* panel = _fields._panel.Get();
  return panel && panel->activeSelf();
}

bool UISelectAbility::IsTipShown() const {
  return _tipShown;
}

// Handles a press on a card. A gun press only closes the panel and passes its index on, leaving
// perk levels, the pick count and OnPowerUp alone; a perk press raises the perk by a level, then
// closes the panel at once or, for a boss offer, after the ad.
void UISelectAbility::OnActivePowerUp(int index) {
  if (_isGunShow) {
    if (!IsShown()) return;
    LeaveGunChoice();
    // Must be set before HidePanel, which reports it. A gun index is not clamped here, so
    // listeners have to cope with one they do not know.
    _pressedIndex = index;
    HidePanel();
    return;
  }
  // The boss's pick is already made and its ad is pending, so further presses are ignored until
  // the panel closes.
  if (isWaitShow && _isBossShow) return;
  // A second press of the same offer (a double tap, or a press as the panel closes) picks
  // nothing more.
  if (!IsShown() || _bufProperties.empty()) return;
  ++_countShow;
  // An index past the offer takes the last perk: with three offered, 5 becomes 2. The list is
  // known not to be empty here, so the upper bound is at least 0.
  index = std::clamp(index, 0, static_cast<int>(_bufProperties.size()) - 1);
  Ability* perk = _bufProperties[static_cast<size_t>(index)].Get();
  if (perk) {
    perk->SetLevel(perk->Level() + 1);
    ShowPerkTip(*perk);
  }
  // Raised while the panel is still open and the game paused; OnChoiceMade follows only once the
  // panel has closed.
  OnPowerUp.Raise();
  _pressedIndex = index;
  if (!_isBossShow) {
    HidePanel();
    return;
  }
  const Ads::StatusReady status =
      Advertising::ChackedTimer(Ads::Type::Interstitial, Ads::Placement::Level_Win_Boss);
  if (status == Ads::StatusReady::Ready) {
    Advertising::TryShow(Ads::Type::Interstitial, Ads::Placement::Level_Win_Boss);
    // Set before Show, so that a failure reported during that call already finds the flag and
    // OnAdFailed closes the panel.
    isWaitShow = true;
    Advertising::Show(Ads::Type::Interstitial, Ads::Placement::Level_Win_Boss,
                      [](bool) { OnBossAdClosed(); });
    return;
  }
  engine::DebugLogger::LogWarning("Can't show Advertising Level_Win_Boss. Is not redy!");
  HidePanel();
}

void UISelectAbility::OnBossAdClosed() {
  // Looked up rather than captured, for a callback without captures travels the ad's path
  // without allocating; the panel may be gone by the time the ad closes.
  if (UISelectAbility* panel = Registered()) panel->HidePanel();
}

void UISelectAbility::OnAdFailed() {
  // Failure events arrive for other ads too; only one that comes while the boss's pick is waiting
  // closes the panel.
  if (isWaitShow && _isBossShow) HidePanel();
}

// Closes the panel and resumes the game. Clearing the offer is what makes a late second press find
// nothing to pick.
void UISelectAbility::HidePanel() {
  isWaitShow = false;
  _bufProperties.clear();
  for (const ButtonData& button : _fields._button) {
    if (engine::RectTransform* moving = button.movingObject.Get()) {
      moving->SetAnchoredPosition({0.0f, 0.0f});
    }
  }
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(false);
  ProjectContext::PauseManager().SetPaused(false);
  // Comes last, so that a listener which opens the next offer does not have it closed or unpaused
  // by the lines above. The index is swapped for -1 first, so a repeated close reports no second
  // choice.
  if (const int pressed = std::exchange(_pressedIndex, -1); pressed >= 0) OnChoiceMade.Raise(pressed);
}

void UISelectAbility::ShowPerkTip(const Ability& perk) {
  StopSlide();
  // The timer of an earlier tip would otherwise hide this one too soon.
  CancelInvoke(_hideTip);
  engine::RectTransform* tip = _fields.perkTipFrame.Get();
  if (!tip) return;
  tip->gameObject().SetActive(true);
  _tipShown = true;
  if (PerkIcon* icon = _fields.perkTipIcon.Get()) icon->SetIcon(perk.Icon());
  if (engine::UIText* name = _fields.nameText.Get()) name->SetText(perk.Name());
  if (engine::UIText* description = _fields.descriptionText.Get()) {
    description->SetText(perk.Description());
  }
  _slide = StartRoutine(Slide(TIP_SHOWN, _fields.smoothTime));
  _hideTip = Invoke([this] { HidePerkTip(); }, PERK_TIP_SECONDS);
}

void UISelectAbility::HidePerkTip() {
  StopSlide();
  if (!_tipShown) return;
  _tipShown = false;
  // Half the smoothing time, so the tip leaves about twice as fast as it came.
  _slide = StartRoutine(Slide(TIP_PARKED, _fields.smoothTime * 0.5f));
}

void UISelectAbility::StopSlide() {
  StopRoutine(_slide);
  _slide = {};
}

// Moves the tip from wherever it is now towards `target`. The velocity is kept outside the
// routine, so a slide that replaces another carries on from its speed instead of starting at rest.
engine::Routine UISelectAbility::Slide(glm::vec2 target, float smoothTime) {
  engine::RectTransform* tip = _fields.perkTipFrame.Get();
  if (!tip) co_return;
  const engine::Ref<engine::RectTransform> ref(tip);
  for (;;) {
    co_await engine::NextFrame{};
    engine::RectTransform* rect = ref.Get();
    if (!rect) co_return;
    glm::vec2 position = engine::SmoothDamp(rect->anchoredPosition(), target, velocity, smoothTime,
                                    engine::Time::deltaTime());
    // The last fraction of a canvas pixel would take forever to close.
    if (std::abs(position.x - target.x) < SNAP_DISTANCE) position = target;
    rect->SetAnchoredPosition(position);
    if (position.x == target.x) break;
  }
  // A parked tip is switched off, while one that has reached its shown place stays active until it
  // is hidden.
  if (target == TIP_PARKED) {
    if (engine::RectTransform* rect = ref.Get()) rect->gameObject().SetActive(false);
  }
}

// Resets the panel for a new run without going through HidePanel, so a choice left open is dropped
// and OnChoiceMade is not raised for it.
void UISelectAbility::OnPlay() {
  StopSlide();
  CancelInvoke(_hideTip);
  _tipShown = false;
  if (engine::RectTransform* tip = _fields.perkTipFrame.Get()) {
    tip->SetAnchoredPosition(TIP_PARKED);
    tip->gameObject().SetActive(false);
  }
  // Back to 0, so the new run's first two picks come from the special pool again.
  _countShow = 0;
  LeaveGunChoice();
  _pressedIndex = -1;
  if (engine::GameObject* panel = _fields._panel.Get()) panel->SetActive(false);
}

}  // namespace game
