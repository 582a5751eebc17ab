// Every text the screens show can be read on what lies behind it: at least 4.5:1 (the usual
// threshold for text) between the text's colour and the colours drawn under its middle, on
// every screen the game shows: the menu, the shop with entries it can and cannot pay, the
// settings, the HUD with the boss bar and the boss warning, the pause menu and the perk panel.
// A text that stands on the open field (the menu's captions, the HUD's slots before the band)
// must carry a shadow or an outline instead, as the field behind it changes all the time. A text
// dimmed to the kit's disabled look (an entry the player cannot pay for) is exempt, as the usual
// rule exempts inactive controls: the state is the message, and the price on it must still read.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/abilities/UISelectAbility.h"
#include "game/ui/UIBoss.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

using ThemeContrastTest = ScreensFixture;

constexpr float TEXT_CONTRAST = 4.5f;
// Behind the interface: the field's grass, the light band of its mown stripes.
constexpr engine::Color FIELD{0.42f, 0.56f, 0.31f, 1.0f};
// Under this much cover by the interface's own shapes a text counts as standing on the field.
constexpr float COVERED = 0.85f;

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const engine::Color& c) {
  return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
engine::Color Over(const engine::Color& top, const engine::Color& under) {
  const float a = top.a;
  return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
          top.b * a + under.b * (1.0f - a), 1.0f};
}

// Where an image paints: a horizontal or vertical fill covers only its filled part.
engine::UIRect Painted(const engine::UIImage& image, engine::UIRect rect) {
  if (image.type() == engine::UIImage::Type::Simple || image.fillAmount() >= 1.0f) return rect;
  const float amount = image.fillAmount();
  if (image.fillMethod() == engine::UIImage::FillMethod::Horizontal) {
    if (image.fillOrigin() == 1) {
      rect.min.x = rect.max.x - rect.size().x * amount;
    } else {
      rect.max.x = rect.min.x + rect.size().x * amount;
    }
  } else if (image.fillMethod() == engine::UIImage::FillMethod::Vertical) {
    rect.max.y = rect.min.y + rect.size().y * amount;
  }
  return rect;
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

// The texts on the screen now that cannot be read, one line each.
std::string Unreadable(const engine::World& world, const char* screen) {
  std::vector<engine::UIGraphic*> graphics;
  std::vector<engine::UIRect> rects;
  engine::Canvas::CollectGraphics(world, graphics, &rects);
  std::ostringstream faults;
  int texts = 0;
  for (size_t i = 0; i < graphics.size(); ++i) {
    const auto* text = dynamic_cast<const engine::UIText*>(graphics[i]);
    if (!text || text->text().empty()) continue;
    if (text->color().a <= game::UIManager::UNAFFORDABLE_ALPHA + 0.001f) continue;
    ++texts;
    const glm::vec2 middle = rects[i].center();
    engine::Color behind = FIELD;
    float uncovered = 1.0f;
    for (size_t j = 0; j < i; ++j) {
      const auto* image = dynamic_cast<const engine::UIImage*>(graphics[j]);
      // A soft edge fades to nothing: no text is meant to stand on it.
      if (!image || image->sprite() == "FadeDown") continue;
      if (!Painted(*image, rects[j]).Contains(middle)) continue;
      behind = Over(image->color(), behind);
      uncovered *= 1.0f - image->color().a;
    }
    if (1.0f - uncovered < COVERED) {
      if (!text->shadow()) faults << screen << ": " << PathOf(text->gameObject()) << " \"" << text->text()
                                  << "\" stands on the field without a shadow\n";
      continue;
    }
    const float contrast = Contrast(Over(text->color(), behind), behind);
    if (contrast < TEXT_CONTRAST) {
      faults << screen << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\" at "
             << contrast << ":1\n";
    }
  }
  if (texts == 0) faults << screen << ": no text shown at all\n";
  return faults.str();
}

game::UIMenu& Menu(const engine::World& world) {
  return *world.FindObjectOfType<game::UIMenu>();
}

TEST_F(ThemeContrastTest, EveryTextOfEveryScreenStandsOutFromWhatIsBehindIt) {
  const engine::World& world = session->world();
  std::string faults = Unreadable(world, "menu");

  // The shop with nothing it can pay, then with both entries paid for easily.
  Menu(world).UpgradePopupActivity(true);
  Step();
  faults += Unreadable(world, "shop, nothing affordable");
  game::UIManager::Instance()->IncreaseMoney(1.0e6);
  game::UIManager::Instance()->UpdateAllInfo();
  Step();
  faults += Unreadable(world, "shop, all affordable");
  Menu(world).UpgradePopupActivity(false);
  Tap("SettingsButton", "Menu");
  faults += Unreadable(world, "settings");
  Back();

  Tap("StartButton");
  Seconds(3.0f);
  faults += Unreadable(world, "HUD");
  // The boss bar and the warning at full strength, as a boss is announced.
  engine::GameObject* bar = world.Find("Screens/Screens Canvas/Game/BossBarSlot/BossBar");
  ASSERT_NE(bar, nullptr);
  bar->SetActive(true);
  world.FindObjectOfType<game::UIBoss>()->ShowBossWarning();
  Step();
  faults += Unreadable(world, "HUD in a boss fight");
  Seconds(3.0f);  // the warning has blinked and gone

  Back();
  ASSERT_TRUE(paused());
  faults += Unreadable(world, "pause");
  Back();
  ASSERT_FALSE(paused());

  game::UISelectAbility::ShowPanel(false);
  Step();
  faults += Unreadable(world, "perk panel");
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace app
