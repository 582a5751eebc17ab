#pragma once
// A gun of a boss or mini-boss: a kind, its own pattern objects and an on/off switch. Each frame
// of play an armed gun hands the frame to its current pattern; after `shotsCountToSwitchPattern`
// volleys it takes another pattern and raises OnSwitchPattern, by which its boss paces the fight.
// A large gun fires the manager's shared patterns, bound to its own muzzles; a small (secondary)
// gun fires its own copies of the patterns the manager deals.
//
// Guns are fixed parts of their body, or the secondary copies a boss makes with itself and
// mounts at its landings; they are not pooled.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/MeshRenderer.h"
#include "game/bosses/GunType.h"
#include "game/bosses/PatternBase.h"
#include "game/frame/ColorsTypes.h"

namespace game {

class BossGunBase : public engine::Component {
 public:
  struct Fields {
    GunType gunType = GunType::NONE;
    bool isMini = false;
    int shotsCountToSwitchPattern = 1;
    std::vector<engine::Ref<PatternBase>> patterns;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    template <class V>
    void VisitFields(V& visit) {
      visit("gunType", gunType);
      visit("isMini", isMini);
      visit("shotsCountToSwitchPattern", shotsCountToSwitchPattern);
      visit("patterns", patterns);
      visit("meshes", meshes);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Arms the gun: its power from the characteristics, its target the player, a first pattern.
  // The colour does not change how it shoots.
  virtual void Initialization(MiniBossColorType type);
  void PauseAttack();
  // Arms the gun and takes a new pattern.
  void ResumeAttack();
  // Disarms and hides it.
  void Deactivate();
  void SwitchPattern();
  // A volley of the pattern it holds is complete.
  void OnPatternShot();
  // Back to the state it was made in, holding no pattern: for a copy that comes into play again.
  // Its patterns need nothing: each starts afresh from its Initialization when it is taken.
  void ResetAsMade();
  PatternBase* GetRandomPattern() const;
  void ColorGun(MiniBossColorType type);

  GunType gunType() const { return _fields.gunType; }
  bool isMini() const { return _fields.isMini; }
  bool canShoot() const { return _canShoot; }
  int shotsCount() const { return _shotsCount; }
  float power() const { return _power; }
  PatternBase* currentPattern() const { return _currentPattern.Get(); }
  const std::vector<engine::Ref<PatternBase>>& patterns() const { return _fields.patterns; }

  engine::Event<> OnSwitchPattern;

 protected:
  void Update() override;
  void OnDestroy() override;
  // Power and target, then a first pattern.
  void Arm();
  engine::Transform* Target() const;

 private:
  void LetGoOfPattern();

  Fields _fields;
  engine::Ref<PatternBase> _currentPattern;  // held until another is taken or the gun goes
  engine::Ref<engine::GameObject> _target;
  float _power = 0.0f;
  bool _canShoot = false;
  int _shotsCount = 0;
};

}  // namespace game
