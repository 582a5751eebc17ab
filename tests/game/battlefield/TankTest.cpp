// Enemy tanks: a block of the tank pool whose mover drives it and whose turret fires enemy shells,
// both set up by the figure's cell and both gated by play, pause and the tank's hit points; the
// turret times its shots by the play timer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "game/battlefield/GameTimer.h"
#include "game/battlefield/Generator.h"
#include "game/battlefield/TankMover.h"
#include "game/battlefield/TankTower.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCharacteristic.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace game::testing {
namespace {

// What one tank template is tuned to.
struct TankTuning {
  // Seconds the mover stands still after its set-up before it drives.
  float delayStartMove = 0.0f;
  float forwardMovingSpeed = 3.0f;
  // Added to the play time at the set-up to give the turret's last shot time, so the first shot
  // comes one interval after this delay has passed.
  float delayFirstShot = 0.0f;
  // Sets the time between shots: 2 gives 0.5 s, while high values such as 20 are held at
  // TankTower::MIN_INTERVAL.
  float shootingSpeed = 2.0f;
};

// A shot as the turret fired it: the play time, where from and which way.
struct TankShot {
  float playTime;
  glm::vec3 position;
  glm::vec3 direction;
  double power;
  float speed;
};

// Keeps one generator, timer and target on the field and logs each enemy shell as it is fired. A
// test picks a tuning with UseTank when the default does not suit, starts play, spawns a tank,
// steps time and then reads the tank's position or the logged shots.
class TankTest : public BattlefieldFixture {
 protected:
  // Seconds a shell flies before it goes back to its pool.
  static constexpr float SHELL_LIFE = 0.5f;

  TankTest() {
    // The tank template lists both of these types by name, so they are registered before UseTank
    // puts it into a pool.
    content.components().Register<engine::Rigidbody>("Rigidbody");
    content.components().Register<engine::AudioSource>("AudioSource");
    WritePrefab("EnemyShell", {{"name", "EnemyShell"},
                               {"tag", "Bullet_enemy"},
                               {"components",
                                {{{"type", "Bullet"},
                                  {"fields",
                                   {{"_tag", "EnemyBullet"},
                                    {"_collisionMask", {"Player"}},
                                    {"_baseLifeTime", SHELL_LIFE}}}}}}});
    // Nothing to spawn: the generator stays in its opening run, where play time counts.
    Add<Generator>("Generator", {{"_dontDestroyOnLoad", false}});
    Add<GameTimer>("Timer", {{"_dontDestroyOnLoad", false}});
    // The power of 7 is what an enemy shell is expected to carry when fired.
    target = Add<PlayerCharacteristic>("Target",
                                       {{"_dontDestroyOnLoad", false}, {"_baseEnemyPower", 7.0}});
    target->transform().SetPosition({0.0f, 0.0f, -8.0f});
    UseTank(TankTuning{});
    // Shots with any other pool tag are passed over, so the log holds enemy shells alone. The
    // values are copied at the moment of firing, as the shell itself moves on and is used again.
    onShot = Bullet::OnShotE.Subscribe([this](Bullet& bullet) {
      if (bullet.Tag() != PoolTag::EnemyBullet) return;
      shots.push_back({GameTimer::TimePlay(), bullet.transform().position(), bullet.Direction(),
                       bullet.Power(), bullet.Speed()});
    });
  }

  // Tanks of this tuning from now on: the pools are made again around a new template (of a name
  // of its own, since content keeps what it has loaded).
  void UseTank(const TankTuning& tuning) {
    const std::string name = "EnemyTank" + std::to_string(++tankTemplates);
    // The geometry behind the expected numbers: the collider is 2 long and centred, so the tank's
    // front is 1 ahead of its position, and the muzzle sits 1.5 ahead of a turret at height 1.
    WritePrefab(
        name, {{"name", name},
               {"tag", "Block"},
               {"layer", "Block"},
               {"components",
                {{{"type", "Rigidbody"}},
                 {{"type", "BoxCollider"},
                  {"fields",
                   {{"size", {1.8, 1.8, 2.0}}, {"center", {0.0, 1.0, 0.0}}, {"isTrigger", true}}}},
                 {{"type", "TankMover"},
                  {"fields",
                   {{"_delayStartMove", tuning.delayStartMove},
                    {"_forwardMovingSpeed", tuning.forwardMovingSpeed}}}},
                 {{"type", "Block"},
                  {"fields",
                   {{"_tag", "Tank"},
                    {"_textBlock", "Text"},
                    {"_renderer", "Live"},
                    {"_blockLive", "Live"},
                    {"_deadObj", "Wreck"},
                    {"_collider", ""},
                    {"_tower", "Turret"},
                    {"_mover", ""}}}}}},
               {"children",
                {{{"name", "Live"}, {"components", {{{"type", "MeshRenderer"}}}}},
                 {{"name", "Wreck"}, {"active", false}},
                 {{"name", "Text"}, {"components", {{{"type", "WorldText"}}}}},
                 {{"name", "Turret"},
                  {"position", {0.0, 1.0, 0.0}},
                  {"components",
                   {{{"type", "AudioSource"}},
                    {{"type", "TankTower"},
                     {"fields",
                      {{"_delayFirstShot", tuning.delayFirstShot},
                       {"shootPoint", "Turret/Muzzle"},
                       {"_sound", "Turret"},
                       {"shootingSpeed", tuning.shootingSpeed}}}}}},
                  {"children", {{{"name", "Muzzle"}, {"position", {0.0, 0.0, 1.5}}}}}}}}});
    // Pools are reached through the one PoolManager instance, so the old manager is destroyed and
    // given a frame to go before its successor is added.
    if (PoolManager* pools = PoolManager::Instance()) engine::Destroy(&pools->gameObject());
    Frame();
    // The new manager takes over from the fixture's whole set, so blocks, shells and the mini-boss
    // body are listed again beside the tank.
    Add<PoolManager>("TankPools", {{"_dontDestroyOnLoad", false},
                                   {"_pools",
                                    {{{"Tag", "Block"}, {"Prefab", "TestBlock"}},
                                     {{"Tag", "Tank"}, {"Prefab", name}},
                                     {{"Tag", "EnemyBullet"}, {"Prefab", "EnemyShell"}},
                                     {{"Tag", "MiniBoss"}, {"Prefab", "MiniBossBody"}}}}});
  }

  // A tank of `kind` taken from the pool and placed at `position`; a TANK_BLOCK is set up with
  // `move` and `attack`, as a figure sets up its cell.
  static Block* SpawnTank(const glm::vec3& position, MoveType move, AttackType attack,
                          TankType kind = TankType::TANK_BLOCK) {
    auto* tank = dynamic_cast<Block*>(PoolManager::TakeFromPool(PoolTag::Tank));
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_NE(tank, nullptr);
    tank->transform().SetPosition(position);
    tank->Initialization(100.0, ColorBlockType::GREEEN, kind);
    // For other kinds `move` and `attack` go unused, which is how a test gets a tank that was
    // never set up.
    if (kind == TankType::TANK_BLOCK) tank->InitializationTank(move, attack);
    return tank;
  }

  static bool TurretShown(const Block& tank) { return tank.Tower()->gameObject().activeSelf(); }

  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / DT))); }
  static void Play() { Status().SetStatus(GameStatus::Status::Play); }

  int tankTemplates = 0;
  PlayerCharacteristic* target = nullptr;
  std::vector<TankShot> shots;
  // Declared last and so destroyed first, before the vector that its handler appends to.
  engine::Subscription onShot;
};

// Each case spawns a tank with the same orders and changes one condition after the set-up, so what
// stops the tank is that condition and not a missing order.
TEST_F(TankTest, ATankDrivesAndFiresOnlyInPlayUnpausedAndAlive) {
  struct Case {
    const char* name;
    std::function<void(Block&)> before;
    bool acts;
  };
  const std::vector<Case> cases = {
      {"in play", [](Block&) { Play(); }, true},
      {"in the menu", [](Block&) { Status().SetStatus(GameStatus::Status::Menu); }, false},
      {"paused",
       [](Block&) {
         Play();
         SetPaused(true);
       },
       false},
      {"after a loss", [](Block&) { Status().SetStatus(GameStatus::Status::Lose); }, false},
      {"dead",
       [](Block& tank) {
         Play();
         // Far beyond the tank's 100 hit points, so a single blow kills it.
         tank.TakeDamage(1e9, false, AbilityType::None);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shots.clear();
    Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::Back, AttackType::Back);
    c.before(*tank);
    Seconds(2.0f);
    // Back drives towards negative z, so the sign is turned to make progress positive.
    const float moved = -tank->transform().position().z;
    if (c.acts) {
      // Two seconds at speed 3 allow about 6 units, and an interval of 0.5 s allows about four
      // shots; the bounds are loose so that frame rounding does not matter.
      EXPECT_GT(moved, 1.0f);
      EXPECT_GE(shots.size(), 2u);
    } else {
      EXPECT_EQ(moved, 0.0f);
      EXPECT_TRUE(shots.empty());
    }
    EXPECT_EQ(TurretShown(*tank), tank->isLife()) << "a wreck shows no turret";
    // Lifts the pause of the paused case, which would otherwise hold the next one still as well.
    SetPaused(false);
    PoolManager::ReturnedToPool(*tank);
  }
}

// Runs one speed that the shortest interval limits and one that it does not, and measures the gaps
// in play time.
TEST_F(TankTest, ShotsFollowThePlayTimeNeverTwiceWithinTheShortestInterval) {
  struct Case {
    float shootingSpeed;
    float interval;  // seconds of play between shots
  };
  for (const Case& c : {Case{20.0f, TankTower::MIN_INTERVAL}, Case{2.0f, 0.5f}}) {
    SCOPED_TRACE(c.shootingSpeed);
    UseTank({.shootingSpeed = c.shootingSpeed});
    shots.clear();
    Play();
    Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::Back);
    Seconds(3.0f);
    PoolManager::ReturnedToPool(*tank);
    // Three seconds at 0.5 s leave room for five shots even when each comes a frame late; the
    // check also keeps the loop below from passing on an empty log.
    ASSERT_GE(shots.size(), 5u);
    for (size_t i = 1; i < shots.size(); ++i) {
      const float between = shots[i].playTime - shots[i - 1].playTime;
      EXPECT_GE(between, c.interval - 1e-4f) << i;
      // The turret can fire only on a frame, so a gap may run over its interval by up to one DT.
      EXPECT_LE(between, c.interval + DT + 1e-4f) << "the first frame that may fire does: " << i;
    }
  }
}

TEST_F(TankTest, TheFirstShotWaitsItsDelayInPlayTimeFromTheSetUp) {
  UseTank({.delayFirstShot = 1.5f, .shootingSpeed = 100.0f});
  Play();
  // Moves the clock to 10 before the tank is set up. A delay counted from the start of play would
  // already be over; counted from the set-up it ends at 10 + 1.5 = 11.5.
  GameTimer::Instance()->IncreaseTimer(10.0f);
  Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::Back);
  EXPECT_FLOAT_EQ(tank->Tower()->LastTimeShoot(), 11.5f);
  Seconds(3.0f);
  ASSERT_FALSE(shots.empty());
  // The first frame from 11.5 + MIN_INTERVAL on fires.
  EXPECT_GE(shots[0].playTime, 11.5f + TankTower::MIN_INTERVAL - 1e-4f);
  EXPECT_LT(shots[0].playTime, 11.5f + TankTower::MIN_INTERVAL + DT);
}

TEST_F(TankTest, ShellsGoDownTheFieldOrAtThePlayerWithTheEnemiesPower) {
  Play();
  target->transform().SetPosition({6.0f, 0.0f, -8.0f});
  Block* atPlayer = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::TargetPlayer);
  // With an interval of 0.5 s the first shot is due at 0.5 and the second at 1.0, so 0.55 s holds
  // exactly one.
  Seconds(0.55f);
  ASSERT_EQ(shots.size(), 1u);
  const glm::vec3 muzzle = shots[0].position;
  // The line to the target is compared on the ground plane, since the muzzle is at height 1 but
  // shells fly level. From the origin, (6, -8) has length 10, so the direction is (0.6, 0, -0.8),
  // and a turret turned that way has its muzzle at (0.9, 1, -1.2), on the same line.
  EXPECT_GT(glm::dot(shots[0].direction, glm::normalize(glm::vec3(6.0f, 0.0f, -8.0f) -
                                                        glm::vec3(muzzle.x, 0.0f, muzzle.z))),
            0.9999f)
      << "straight at the player's tank";
  EXPECT_EQ(shots[0].direction.y, 0.0f);
  EXPECT_NEAR(glm::distance(muzzle, atPlayer->transform().position() + glm::vec3(0, 1, 0)), 1.5f,
              1e-3f)
      << "from the muzzle of the turret turned towards the player";
  EXPECT_DOUBLE_EQ(shots[0].power, 7.0);
  EXPECT_FLOAT_EQ(shots[0].speed, TankTower::SHELL_SPEED);
  PoolManager::ReturnedToPool(*atPlayer);

  shots.clear();
  // The target still stands off to the side at x = 6, so a shot straight along z shows that its
  // place is ignored.
  SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::Back);
  Seconds(0.55f);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0].direction.z, -1.0f, 1e-6f) << "down the field, whatever the player does";
  // The turret faces down the field, which puts the muzzle 1.5 along negative z.
  EXPECT_NEAR(shots[0].position.z, -1.5f, 1e-3f);
}

TEST_F(TankTest, AnIdleTurretNeverFires) {
  Play();
  SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::None);
  // Long enough for several shots at this tuning if the turret had an attack order.
  Seconds(2.0f);
  EXPECT_TRUE(shots.empty());
}

TEST_F(TankTest, TheMoverWaitsItsDelayThenDrivesAlongTheTanksFacing) {
  struct Case {
    MoveType move;
    float direction;  // along z
  };
  UseTank({.delayStartMove = 0.5f, .forwardMovingSpeed = 3.0f});
  Play();
  for (const Case& c :
       {Case{MoveType::None, 0.0f}, Case{MoveType::Back, -1.0f}, Case{MoveType::Forword, 1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.move));
    Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, c.move, AttackType::None);
    Seconds(0.5f);
    EXPECT_EQ(tank->transform().position().z, 0.0f) << "still waiting";
    Seconds(1.0f);
    // One second of driving at speed 3 covers 3 units. The slack is two frames of travel, for the
    // frames on which the delay ends and the move begins.
    EXPECT_NEAR(tank->transform().position().z, c.direction * 3.0f, 3.0f * 2.0f * DT);
    EXPECT_EQ(tank->transform().position().x, 0.0f);
    PoolManager::ReturnedToPool(*tank);
  }
}

TEST_F(TankTest, AMovingTankStopsForGoodAtTheFirstBlockItTouches) {
  Play();
  auto* block = dynamic_cast<Block*>(PoolManager::TakeFromPool(PoolTag::Block));
  block->transform().SetPosition({0.0f, 0.0f, -5.0f});
  block->Initialization(100.0, ColorBlockType::GREEEN, TankType::NOTANK);
  Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::Back, AttackType::None);
  // Unhindered, the tank would cover about 6 units in this time, well past the block, so it is
  // sure to have reached it.
  Seconds(2.0f);
  // The stop is kept as the move type itself, so nothing is left to resume when the block goes;
  // only a new set-up gives a direction again.
  EXPECT_EQ(tank->Mover()->Type(), MoveType::None);
  const float stoppedAt = tank->transform().position().z;
  // Touching begins where the tank's front meets the block's back, at z = -5 + 1 + 1.
  EXPECT_NEAR(stoppedAt, -3.0f, 0.2f);
  block->TakeDamage(1e9, false, AbilityType::None);
  Seconds(1.0f);
  EXPECT_EQ(tank->transform().position().z, stoppedAt) << "the way clearing does not restart it";

  PoolManager::ReturnedToPool(*tank);
  Block* again = SpawnTank({3.0f, 0.0f, 0.0f}, MoveType::Back, AttackType::None);
  // The same object comes back from the pool, so its driving again is the work of the set-up and
  // not of a fresh tank.
  ASSERT_EQ(again, tank);
  Seconds(1.0f);
  EXPECT_LT(again->transform().position().z, -2.0f) << "until the next set-up";
}

TEST_F(TankTest, AShellOutlivesTheTankThatFiredItAndGoesBackToItsPool) {
  Play();
  Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::Back);
  std::vector<Bullet*> fired;
  // Declared after `fired`, which its handler writes to, so it is destroyed before that vector.
  const engine::Subscription onFired =
      Bullet::OnShotE.Subscribe([&](Bullet& shell) { fired.push_back(&shell); });
  while (fired.empty()) Frame();
  tank->TakeDamage(1e9, false, AbilityType::None);
  // The tank goes back while its shell is in the air, so a shell that depended on its tank would
  // stop or vanish here.
  PoolManager::ReturnedToPool(*tank);
  Bullet& shell = *fired[0];
  const float firedAt = shell.transform().position().z;
  Seconds(SHELL_LIFE * 0.5f);
  EXPECT_TRUE(shell.gameObject().activeSelf());
  // A quarter of a second has passed, so covering more than 5 units takes a speed above 20.
  EXPECT_LT(shell.transform().position().z, firedAt - 5.0f) << "still flying down the field";
  // Brings the flight to 0.75 s in all, beyond the life of 0.5 s.
  Seconds(SHELL_LIFE);
  EXPECT_FALSE(shell.gameObject().activeSelf()) << "back in its pool at the end of its life";
  // Being inactive does not prove that the shell was returned; getting the same one from the pool
  // does.
  EXPECT_EQ(PoolManager::TakeFromPool(PoolTag::EnemyBullet), &shell);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TankTest, ATankBackInThePoolMidMoveStartsCleanWhenTakenAgain) {
  UseTank({.delayStartMove = 0.5f, .forwardMovingSpeed = 3.0f, .shootingSpeed = 5.0f});
  Play();
  Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::Back, AttackType::TargetPlayer);
  Seconds(1.0f);
  // Half of the second goes on the start delay and the rest on driving, about 1.5 units, so the
  // tank is returned in the middle of its move.
  ASSERT_LT(tank->transform().position().z, -1.0f);
  ASSERT_FALSE(shots.empty());
  PoolManager::ReturnedToPool(*tank);

  // Taken for a tank kind that is not set up: it stands, hides its turret and holds fire.
  shots.clear();
  // Orders to drive and fire are passed on purpose: SpawnTank gives them only to a TANK_BLOCK, so
  // any movement or shot here would be left over from the earlier use.
  Block* plain =
      SpawnTank({4.0f, 0.0f, 0.0f}, MoveType::Back, AttackType::Back, TankType::DOWNSHOOT);
  ASSERT_EQ(plain, tank) << "the pool hands out the tank it took back last";
  EXPECT_FALSE(TurretShown(*plain));
  Seconds(1.0f);
  EXPECT_EQ(plain->transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
  EXPECT_TRUE(shots.empty());
  PoolManager::ReturnedToPool(*plain);

  // Set up again: the whole start delay comes first.
  Block* renewed = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::Forword, AttackType::Back);
  ASSERT_EQ(renewed, tank);
  EXPECT_TRUE(TurretShown(*renewed));
  // Just short of the 0.5 s delay. A delay left as used up by the first run would let the tank
  // drive at once.
  Seconds(0.45f);
  EXPECT_EQ(renewed->transform().position().z, 0.0f);
  Seconds(0.5f);
  // At 0.95 s the tank has driven for about 0.45 s, some 1.35 units, and towards positive z this
  // time.
  EXPECT_GT(renewed->transform().position().z, 1.0f);
}

// The generator's buffer before a boss and the boss fight stop the play timer, and with it the
// turrets.
TEST_F(TankTest, NoShotBetweenFormationsOrAtABoss) {
  // The fixture's generator has nothing to spawn and never leaves its opening run, so it makes way
  // for one with formations and a mini-boss.
  engine::Destroy(&Generator::Instance()->gameObject());
  Frame();
  WritePrefab("Short", FigurePrefab("Short", "RecordingFigure", 1, {}));
  WritePrefab("MiniBossFigure",
              FigurePrefab("MiniBossFigure", "TestBossFigure", 1, {}, {{"_mini", true}}));
  auto* generator = Add<Generator>(
      "Generator", {{"_dontDestroyOnLoad", false},
                    {"player", "Player"},
                    {"_countStartFigure", 1},
                    {"_countFigureToBoss", 2},
                    {"_startFigure", {{"CountBlock", 5}, {"Figures", {"Short"}}, {"Offset", 3.0}}},
                    {"_baseFigure", {{"CountBlock", 5}, {"Figures", {"Short"}}, {"Offset", 3.0}}},
                    {"_miniBossFigure", {{"CountBlock", 5}}},
                    {"_miniBoss", {"MiniBossFigure"}}});
  Play();
  Block* tank = SpawnTank({0.0f, 0.0f, 0.0f}, MoveType::None, AttackType::Back);
  int bossFrames = 0;
  // The count is only a cap; the loop normally ends when base formations return after the boss.
  for (int frame = 0; frame < 3000; ++frame) {
    // Read before the frame is stepped, so a shot is judged by the state that the frame began in,
    // and the frame that enters the buffer is not judged.
    const Generator::Status status = generator->CurrentStateStatus();
    if (bossFrames > 0 && status == Generator::Status::BaseFigure) break;
    // The screen drives on past the formations; the tank keeps up with it.
    Advance(20.0f * DT);
    tank->transform().SetPosition({0.0f, 0.0f, camera->transform().position().z});
    const size_t before = shots.size();
    Frame();
    if (status != Generator::Status::BufferToMiniBoss && status != Generator::Status::MiniBoss)
      continue;
    // `bossFrames` and this check cover the buffer as well as the fight, since play time stands
    // still in both.
    ASSERT_EQ(shots.size(), before) << "fired in generator state " << static_cast<int>(status);
    // The mini-boss falls after a second of its fight.
    if (++bossFrames == 60 + static_cast<int>(0.75f / DT)) {
      for (const engine::Ref<FigureBase>& held : generator->FiguresActive()) {
        // Other active figures fail the cast and are skipped, as is a boss figure whose boss is
        // null.
        if (auto* boss = dynamic_cast<TestBossFigure*>(held.Get()); boss && boss->Boss())
          boss->Boss()->TakeDamage(1e30, false, AbilityType::None);
      }
    }
  }
  const bool sawBoss = bossFrames > 0;
  // Without a single boss frame the check inside the loop would never have run, and the test would
  // pass without proving anything.
  ASSERT_TRUE(sawBoss);
  const size_t afterBoss = shots.size();
  Seconds(1.0f);
  EXPECT_GT(shots.size(), afterBoss) << "firing again once formations come";
}

}  // namespace
}  // namespace game::testing
