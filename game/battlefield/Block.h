#pragma once
// One cell of a formation: a cube (or an enemy tank) with hit points and its number printed on
// it, which the player's shells wear down. A plain block fades from its colour towards the dark
// variant of its grade as it loses health; tanks keep their colours. Blocks are pooled: a figure
// takes them, initialises them and returns them, dead or alive, when it is removed.

#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/battlefield/Blink.h"
#include "game/battlefield/BlockTypes.h"
#include "game/battlefield/TankMover.h"
#include "game/battlefield/TankTower.h"
#include "game/combat/AbilityType.h"
#include "game/combat/EffectObj.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/combat/IPoolObj.h"
#include "game/combat/Unit.h"
#include "game/frame/ColorsTypes.h"

namespace game {

class Block : public Unit, public IPoolObj {
 public:
  // The edge of one formation cell in world units, and the unit of the field's width.
  static constexpr float SIZE = 2.2f;

  struct Fields {
    PoolTag _tag = PoolTag::Block;                    // Block for cubes, Tank for tanks
    engine::Ref<engine::WorldText> _textBlock;        // the remaining hit points
    engine::Color _lerpText{1.0f, 1.0f, 1.0f, 1.0f};  // the number's tint target (coloured text)
    float _lerpColorText = 0.1f;
    engine::Ref<Blink> blink;
    engine::Ref<FloatingText> _feedbacksTextDamage;
    engine::Ref<FeedbackPlayer> _feedbacksTextDamageMain;  // plays the damage number
    engine::Ref<FeedbackPlayer> deadFeedback;
    engine::Ref<engine::GameObject> _blockLive;  // the intact model
    engine::Ref<engine::GameObject> _deadObj;    // the wreck
    std::vector<engine::Ref<EffectObj>> _effectDead;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::MeshRenderer> _renderer;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderersTanks;
    engine::Ref<TankTower> _tower;  // an enemy tank's turret; absent on plain blocks
    engine::Ref<TankMover> _mover;  // an enemy tank's drive; absent on plain blocks
    template <class V>
    void VisitFields(V& visit) {
      visit("_tag", _tag);
      visit("_textBlock", _textBlock);
      visit("_lerpText", _lerpText);
      visit("_lerpColorText", _lerpColorText);
      visit("blink", blink);
      visit("_feedbacksTextDamage", _feedbacksTextDamage);
      visit("_feedbacksTextDamageMain", _feedbacksTextDamageMain);
      visit("deadFeedback", deadFeedback);
      visit("_blockLive", _blockLive);
      visit("_deadObj", _deadObj);
      visit("_effectDead", _effectDead);
      visit("_collider", _collider);
      visit("_renderer", _renderer);
      visit("_renderersTanks", _renderersTanks);
      visit("_tower", _tower);
      visit("_mover", _mover);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // A new life as a cell of `colorType` and kind `tankType`, with `hp` rounded down to a whole
  // multiple of 10 (in double precision, so that any finite amount keeps its size; an amount
  // that is not finite gives 0).
  void Initialization(double hp, ColorBlockType colorType, game::TankType tankType);
  // Hands the cell's behaviour to the tank's mover and turret, where the block carries them;
  // the turret shows again.
  void InitializationTank(MoveType moveType, AttackType attackType);

  // Refuses negative damage and hits on a dead block; shows the damage number for plain shots.
  void TakeDamage(double dmg, bool isCrit, AbilityType abilityType) override;
  // The impact takes the block's colour.
  void TakeShellHit(double dmg, bool isCrit, AbilityType abilityType,
                    ColorBlockType& impactColor) override {
    impactColor = _colorType;
    TakeDamage(dmg, isCrit, abilityType);
  }

  ColorBlockType GetColor() const { return _colorType; }
  game::TankType TankType() const { return _tankType; }
  const engine::Color& OriginalColor() const { return originalColor; }
  const engine::Color& DarkerColor() const { return darkerColor; }

  TankTower* Tower() const { return _fields._tower.Get(); }
  TankMover* Mover() const { return _fields._mover.Get(); }

  // [SECTION] The pool contract: all set-up happens in Initialization. A tank's mover and turret
  // forget their last life on the way back, so that a tank taken again for a cell that does not
  // set them up (or before it does) stands idle.
  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override {}
  void OnReturnedToPool() override;

  // Each accepted hit, with its damage.
  static inline engine::WorldEvent<double> OnTakeDamageEvent;
  // On death; OnThisCrashEvent of the block follows.
  static inline engine::WorldEvent<Block&> OnDeadEvent;
  engine::Event<Block&> OnThisCrashEvent;

 protected:
  void Awake() override;
  void Dead() override;

 private:
  bool IsPlain() const { return _tankType == game::TankType::NOTANK; }
  void UpdateColor(const engine::Color& color);
  void UpdateDamageColor();
  void UpdateText();

  Fields _fields;
  ColorBlockType _colorType = ColorBlockType::GREEEN;
  game::TankType _tankType = game::TankType::NOTANK;
  engine::Color originalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color darkerColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
