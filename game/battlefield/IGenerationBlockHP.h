#pragma once
// The growth rule of the formations' hit points, behind an interface so that another rule could
// take its place. The generator owns one and asks it at every spawn.

#include <string>

namespace game {

class IGenerationBlockHP {
 public:
  virtual ~IGenerationBlockHP() = default;

  // (Re)initialises the model for the level about to be played.
  virtual void StartLevel() = 0;
  // The current hit points for the share `multiplier`.
  virtual double CalcHP(double multiplier) = 0;
  // A description of the model for diagnostics.
  virtual std::string GetSetting() = 0;
};

}  // namespace game
