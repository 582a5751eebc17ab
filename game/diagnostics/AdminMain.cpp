/*
 * Builds the panel's rows by pairing a function that reads a stored value as text with one that
 * parses typed text and writes it back. The level and coins go through the project's storage, the
 * upgrade levels through the registered PlayerCharacteristic, which may not exist yet. After a
 * write the HUD is told, if there is one.
 */
#include "game/diagnostics/AdminMain.h"

#include <algorithm>

#include "engine/Culture.h"
#include "engine/Preferences.h"
#include "game/ads/Advertising.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

void RefreshAdminHud() {
  if (UIManager* hud = UIManager::Registered()) hud->UpdateAllInfo();
}

std::string AdminInvariant(int32_t value) {
  return engine::CultureInfo::Invariant().FormatInteger(value);
}

// The scene's characteristics, never a default made by asking before the scene is up.
std::string ShownLevel(int32_t (PlayerCharacteristic::*level)() const) {
  const PlayerCharacteristic* characteristic = PlayerCharacteristic::Registered();
  return characteristic ? AdminInvariant((characteristic->*level)()) : std::string("-");
}

// Writes an upgrade level of the scene's characteristics; nothing to write before the scene.
TuningPanel::Apply UpgradeLevelInto(void (PlayerCharacteristic::*setLevel)(int32_t)) {
  // The setter uses Registered() without a null check, so it relies on the check made in the
  // function returned below.
  const TuningPanel::Apply parse = TuningPanel::IntInto([setLevel](int32_t level) {
    (PlayerCharacteristic::Registered()->*setLevel)(std::max(level, 0));
    RefreshAdminHud();
  });
  // The && stops before parsing when no characteristics are registered, so the text is refused
  // with false and the setter never meets a null pointer.
  return
      [parse](std::string_view text) { return PlayerCharacteristic::Registered() && parse(text); };
}

}  // namespace

AdminMain::AdminMain() {
  // The value is clamped before it is stored: typing -5 saves level 1.
  AddSetting(
      "Level", [] { return AdminInvariant(ProjectContext::Storage().CurrentLevel()); },
      IntInto([](int32_t level) {
        ProjectContext::Storage().SetLevel(std::max(level, 1));
        RefreshAdminHud();
      }));
  AddSetting(
      "Power level", [] { return ShownLevel(&PlayerCharacteristic::PowerLevel); },
      UpgradeLevelInto(&PlayerCharacteristic::SetPowerLevel));
  AddSetting(
      "Health level", [] { return ShownLevel(&PlayerCharacteristic::HealthLevel); },
      UpgradeLevelInto(&PlayerCharacteristic::SetHealthLevel));
  // Coins below 0 would be clamped with a warning at the next start; they stop at 0 here.
  AddSetting(
      "Coins",
      [] {
        return engine::CultureInfo::Invariant().FormatDouble(ProjectContext::Storage().Coins());
      },
      DoubleInto([](double coins) {
        ProjectContext::Storage().SetCoins(std::max(coins, 0.0));
        // Runs after the new total is stored. This row goes through IncreaseMoney with an amount
        // of 0 instead of RefreshAdminHud.
        if (UIManager* hud = UIManager::Registered()) hud->IncreaseMoney(0.0);
      }));
  // Both actions capture this, so they may run only while this panel object exists.
  AddAction("Mediation debugger", [this] { OnShowMediationDebugger(); });
  AddAction("Clear all data", [this] { OnClearAllData(); });
}

void AdminMain::OnShowMediationDebugger() {
  Advertising::ShowMediationDebugger();
}

void AdminMain::OnClearAllData() {
  engine::Preferences::DeleteAll();
  ProjectContext::Storage().ClearData();
  // Before the scene has registered its characteristics there is nothing to clear here, and the
  // stores above are cleared all the same.
  if (PlayerCharacteristic* characteristic = PlayerCharacteristic::Registered()) {
    characteristic->ClearData();
  }
  // The HUD and then the panel are refreshed last, once every clear is done, so that neither picks
  // up a value about to go.
  RefreshAdminHud();
  Refill();
}

}  // namespace game
