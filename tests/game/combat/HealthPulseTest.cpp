// The low-health pulse of the tank's bar: it beats only below the mark while the bar shows,
// gives the fill back its own colour when it stops, and stays still under reduce motion.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/combat/HealthPulse.h"
#include "game/frame/ReduceMotion.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

class HealthPulseTest : public CombatFixture {
 protected:
  HealthPulseTest() {
    engine::GameObject* barObject = world.CreateGameObject("Bar");
    engine::GameObject* fillObject = world.CreateGameObject("Fill", &barObject->transform());
    fill = fillObject->AddComponent<engine::MeshRenderer>();
    fill->material().color = OWN;
    bar = Add<HealthBar>("HealthBar", {{"_bar", "Bar"}, {"_fill", "Bar/Fill"}});
    bar->Initialization();
    pulse = Add<HealthPulse>("Pulse", {{"_healthBar", "HealthBar"}, {"_fill", "Bar/Fill"}, {"_below", 0.25}});
  }

  // The most the fill's colour strays from its own over a second.
  float Strays() {
    float most = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      most = std::max(most, std::abs(fill->material().color.g - OWN.g));
    }
    return most;
  }

  static constexpr engine::Color OWN{0.3f, 0.85f, 0.4f, 1.0f};
  engine::MeshRenderer* fill = nullptr;
  HealthBar* bar = nullptr;
  HealthPulse* pulse = nullptr;
};

TEST_F(HealthPulseTest, TheBarBeatsBelowAQuarterAndOnlyThen) {
  struct Case {
    float progress;
    bool shown;
    bool reduced;
    bool beats;
  };
  const Case cases[] = {
      {0.5f, true, false, false},  {0.25f, true, false, false}, {0.2f, true, false, true},
      {0.2f, false, false, false}, {0.2f, true, true, false},   {0.05f, true, false, true},
  };
  for (const Case& c : cases) {
    ReduceMotion::Set(c.reduced);
    bar->SetProgress(c.progress);
    if (c.shown) {
      bar->ShowBar();
    } else {
      bar->HideBar(0.0f);
    }
    EXPECT_EQ(Strays() > 0.2f, c.beats) << c.progress << " shown " << c.shown << " reduced " << c.reduced;
    EXPECT_EQ(pulse->IsPulsing(), c.beats);
    if (!c.beats) {
      EXPECT_EQ(fill->material().color, OWN) << "its own colour back";
    }
  }
}

}  // namespace
}  // namespace game
