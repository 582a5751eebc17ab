#pragma once
// Every perk of the tank, the main gun included, is an Ability on the player's tank: a level that
// starts at -1 (not held) and rises by one with each pick in the perk choice, the texts and
// images of the choice panel, and the perk's own multiplier. Subclasses react to level changes
// in LevelChange and to every entry into play (a new run or a continue) in StartGame.
//
// The gun perks share two rules kept here: when a volley is due (NextVolley) and how strong its
// shots are (ShotPower).

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/AbilityType.h"
#include "game/combat/ParameterImproved.h"
#include "game/frame/GameStatus.h"

namespace game {

class Ability : public engine::Component {
 public:
  struct Fields {
    std::string _name;         // title in the choice panel and the perk tip
    std::string _description;  // text of the perk tip
    std::string _icon;         // sprite of the choice buttons and the perk tip
    std::string _fon;          // sprite behind the perk
    template <class V>
    void VisitFields(V& visit) {
      visit("_name", _name);
      visit("_description", _description);
      visit("_icon", _icon);
      visit("_fon", _fon);
    }
  };

  Ability();

  // Subclasses with editor fields of their own read them after calling this.
  void LoadFields(engine::FieldReader& reader) override;

  int Level() const { return _level; }
  const std::string& Name() const { return _abilityFields._name; }
  const std::string& Description() const { return _abilityFields._description; }
  const std::string& Icon() const { return _abilityFields._icon; }
  const std::string& Fon() const { return _abilityFields._fon; }
  // The perk's own multiplier: 1 unless terms are registered.
  double Multiplier() const { return _multipliers->ValueCurrent(); }

  // Number of levels; 0 means no limit.
  virtual int MaxLevel() const { return 0; }
  // A per-perk number that nothing in the game reads.
  virtual int StartShow() const { return 0; }
  // True without a limit, else while the level is below the last one.
  virtual bool CanUpgrade() const;
  // Whether a pick now would change anything: a repair at full health would not, and is not
  // offered then.
  virtual bool HasSomethingToGive() const { return true; }
  virtual AbilityType Type() const = 0;

  // Clamps to [-1, MaxLevel - 1] (no upper bound without a limit), then runs LevelChange, also
  // when the level stays the same.
  void SetLevel(int newLevel);

  void AddMultiplier(const ParameterImproved::MultiplierFunc& func);
  void RemoveMultiplier(const ParameterImproved::MultiplierFunc& func);

 protected:
  // Every entry into play: a run started from the menu, and play after each continue.
  virtual void StartGame() {}
  // After every SetLevel, the resets to -1 included, so subclasses undo their effects here.
  virtual void LevelChange() {}

  void Awake() override;
  void OnDestroy() override;

  static bool IsPause();
  static GameStatus::Status CurrentStatus();

  // The gun timing, called once per frame by a gun perk with the time of its last volley.
  // Returns 0 while no volley is due: the perk is not held, the status is not Play, the game is
  // paused (which pushes `lastTimeShoot` on by the frame, so pauses never count towards a shot)
  // or less than `minInterval` has passed. Otherwise returns the ratio of the time elapsed to the
  // shot interval 1 / (ShootingSpeed × rateFactor) once it reaches 1, and restarts the interval.
  float NextVolley(double& lastTimeShoot, float minInterval, float rateFactor) const;
  // The power of one shot: the perk's multiplier × its power for the level × ShootingPower.
  double ShotPower(double powerFactor) const;

  // The way the tank's guns point: up the field.
  static constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};

 private:
  Fields _abilityFields;
  int _level = -1;
  std::unique_ptr<ParameterImproved> _multipliers;
  engine::Subscription _onPlay;
};

}  // namespace game
