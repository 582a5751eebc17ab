// A purchase in the shop saves two files, the level and the coins. The folder is copied after
// every step of the purchase's saves (each write and sync, rename, removal and folder sync), as a
// kill right then would leave it, and each copy loaded as the next start would: the player has
// the coins or the upgrade, never neither.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileLayer.h"
#include "engine/Files.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/ui/UIManager.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

// The files of a folder by name (the lock left out: it holds nothing).
using FolderCopy = std::map<std::string, engine::Bytes>;

// Passes every step to the real file system and, while taking, keeps a copy of the folder
// after each step that changes it.
class FolderTakingLayer : public engine::FileLayer {
 public:
  explicit FolderTakingLayer(std::string folder) : folder_(std::move(folder)) {}

  void StartTaking() {
    taking_ = true;
    Take();
  }
  void StopTaking() { taking_ = false; }
  const std::vector<FolderCopy>& copies() const { return copies_; }

  std::optional<std::string> WriteSynced(const std::string& path, const void* data,
                                         size_t size) override {
    std::optional<std::string> error = System().WriteSynced(path, data, size);
    Take();
    return error;
  }
  std::optional<std::string> Rename(const std::string& from, const std::string& to) override {
    std::optional<std::string> error = System().Rename(from, to);
    Take();
    return error;
  }
  void SyncFolder(const std::string& folder) override {
    System().SyncFolder(folder);
    Take();
  }
  engine::FileRead Read(const std::string& path, size_t cap) override {
    return System().Read(path, cap);
  }
  bool Exists(const std::string& path) override { return System().Exists(path); }
  void Remove(const std::string& path) override {
    System().Remove(path);
    Take();
  }

 private:
  void Take() {
    if (!taking_) return;
    FolderCopy copy;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name == "brickfire.lock") continue;
      copy[name] = *engine::ReadFileBytes(entry.path().string());
    }
    copies_.push_back(std::move(copy));
  }

  std::string folder_;
  bool taking_ = false;
  std::vector<FolderCopy> copies_;
};

// What the next start loads from a folder left as `copy`.
struct Held {
  double coins;
  int32_t powerLevel;
  int32_t healthLevel;
};

Held LoadCopy(const FolderCopy& copy) {
  testing_support::TempFolder folder;
  for (const auto& [name, bytes] : copy) {
    EXPECT_FALSE(engine::WriteFileAtomically(folder / name, bytes.data(), bytes.size())) << name;
  }
  engine::Application::SetPersistentDataPath(folder.path());
  const game::GameStorage storage;
  const std::optional<game::PlayerCharacteristic::Stat> levels =
      game::BinarySaverData<game::PlayerCharacteristic::Stat>("PlayerCharacteristic").Load();
  EXPECT_TRUE(levels.has_value());
  return {storage.Coins(), levels ? levels->PowerLevel : -1, levels ? levels->HealthLevel : -1};
}

class PurchaseKillTest : public ScreensFixture {
 public:
  void SetUp() override {
    engine::FileLayer::UseForSaves(&layer);
    Open();
  }

  FolderTakingLayer layer{data.path()};
};

TEST_F(PurchaseKillTest, AKillAtAnyStepOfAPurchaseLeavesTheCoinsOrTheLevel) {
  struct Upgrade {
    const char* name;
    std::function<void(game::UIManager&)> buy;
    std::function<int32_t(game::UIManager&)> price;
    std::function<int32_t(const Held&)> level;
  };
  const Upgrade upgrades[] = {
      {"power", [](game::UIManager& shop) { shop.OnPowerUpgradeClick(); },
       [](game::UIManager& shop) { return shop.currentPowerPrice(); },
       [](const Held& held) { return held.powerLevel; }},
      {"health", [](game::UIManager& shop) { shop.OnHealthUpgradeClick(); },
       [](game::UIManager& shop) { return shop.currentHealthPrice(); },
       [](const Held& held) { return held.healthLevel; }},
  };
  game::UIManager& shop = *game::UIManager::Instance();
  for (const Upgrade& upgrade : upgrades) {
    SCOPED_TRACE(upgrade.name);
    // Enough for two levels: a price at most doubles from one level to the next.
    shop.IncreaseMoney(3.0 * upgrade.price(shop));
    // A level bought before, so that this purchase replaces saves that have backups.
    upgrade.buy(shop);
    const int32_t price = upgrade.price(shop);
    layer.StartTaking();
    const size_t first = layer.copies().size() - 1;
    upgrade.buy(shop);
    layer.StopTaking();
    const std::vector<FolderCopy>& copies = layer.copies();
    ASSERT_GE(copies.size() - first, 5u) << "two saves, each written, renamed and synced";

    const Held before = LoadCopy(copies[first]);
    const Held after = LoadCopy(copies.back());
    EXPECT_EQ(after.coins, before.coins - price);
    EXPECT_EQ(upgrade.level(after), upgrade.level(before) + 1);
    for (size_t step = first; step < copies.size(); ++step) {
      const Held held = LoadCopy(copies[step]);
      const int32_t gained = upgrade.level(held) - upgrade.level(before);
      EXPECT_TRUE(gained == 0 || gained == 1) << "after step " << step - first;
      EXPECT_TRUE(held.coins == before.coins || held.coins == before.coins - price)
          << "after step " << step - first << ": " << held.coins;
      EXPECT_GE(held.coins + gained * price, before.coins)
          << "after step " << step - first << " the coins are paid for a level not held";
    }
  }
}

}  // namespace
}  // namespace app
