// The headless game loop in a heavy scene: the real game scene in play with the main gun, the
// side shots and the side cannons at their top levels, a high fire rate, and 10, 40 or 160
// formations on the field ahead of a shielded tank, the first of them within reach of the guns
// for the whole measurement (the contact phase: shells hit blocks every frame), and between the
// first five of them as many formations with enemy tanks, whose turrets fire at the tank. The
// scene's own dressing comes with it: the pieces of decoration beside the lanes, replaced as the
// tank drives past them, and the ground that scrolls. Every frame is drawn through the null
// device, which gathers exactly what the OpenGL device would draw. Reports simulated frames per
// CPU-second, the share of a 16.7 ms frame that one whole frame takes, heap allocations per frame
// (operator new and malloc alike, so that Box2D's count) once the pools are warm, the hits and
// the enemy shells fired per frame, and the draw calls, instances and live pieces of decoration
// of the last frame.
//
// A second benchmark plays what `brickfire --headless --play --autoplay --seconds 300 --seed 1`
// plays, and counts the heap allocations of its frames in play (status Play, from the first
// formation of each run on) apart from those of the frames around them (start-up, the screens
// between runs and the saves made there).
//
// A third plays the same autoplay game as the window does, at the window's 540x960, drawn through
// the recording device: the interface and the world texts built into ImGui draw data as the
// OpenGL renderer builds them, without a GPU. It is the window's CPU side of a frame without the
// driver, and reports the overlay's vertices and commands and the heap allocations per frame.
//
// scripts/bench runs them, and under callgrind reads the instructions of MeasuredFrame (a whole
// frame) and of DrawFrame (its drawing) to tell the simulation from the whole frame, and those of
// MeasuredWindowFrame (a frame of the window's path) and of the overlay's building inside it.

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <string>

#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "bench/HeapCounter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/content/ContentError.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/battlefield/FigureBase.h"
#include "game/battlefield/Generator.h"
#include "game/battlefield/GeneratorDecoration.h"
#include "game/combat/Ability.h"
#include "game/combat/Bullet.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/Unit.h"
#include "game/frame/ProjectContext.h"
#include "platform/imgui/RecordingRenderDevice.h"
#include "platform/null/NullRenderDevice.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr double FRAME_BUDGET = 1.0 / 60.0;
constexpr const char* FORMATION_PREFAB = "FigureRow5";
constexpr const char* TANK_FORMATION_PREFAB = "FigureTanks5";
constexpr int TANK_FORMATIONS = 5;  // between the first formations, one each
constexpr float FORMATION_SPACING = 12.0f;
constexpr float FIRST_FORMATION = 25.0f;  // world units ahead: within reach of the guns
constexpr double FORMATION_HP = 1e9;      // they stand for the whole measurement
// The guns fire at their minimum interval from this rate on.
constexpr double FIRE_RATE = 25.0;
constexpr int WARM_UP_FRAMES = 900;
constexpr double AUTOPLAY_SECONDS = 300.0;
constexpr uint64_t AUTOPLAY_SEED = 1;
// The window's default size, and the frames of its autoplay game before the measured stretch:
// by then the first formations are on the field.
constexpr glm::ivec2 WINDOW_SIZE{540, 960};
constexpr int WINDOWED_WARM_UP_FRAMES = 900;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every perk at its top level, the fire rate raised and the tank shielded so it never dies.
void ArmTank(game::Player& player) {
  for (const engine::Ref<game::Ability>& ref : player.Abilities()) {
    game::Ability* ability = ref.Get();
    if (!ability) continue;
    switch (ability->Type()) {
      case game::AbilityType::ForwardShoot:
      case game::AbilityType::SidewaysShot:
      case game::AbilityType::SidewaysCannon:
        ability->SetLevel(ability->MaxLevel() - 1);
        break;
      default:
        break;
    }
  }
  game::PlayerCharacteristic::GetInstance()->ShootingSpeed()->AddAdditive(
      game::ParameterImproved::TypeAdditive::First,
      FIRE_RATE - game::PlayerCharacteristic::CurrentShootingSpeed());
  player.isHasShield = true;
}

// One formation of `prefab` at `z`, at Hard with hit points that last; false (with the reason in
// `error`) when the template is no formation.
bool PlaceFormation(engine::World& world, const engine::Prefab& prefab, float z,
                    std::string& error) {
  engine::GameObject* object =
      world.Instantiate(prefab, glm::vec3(0.0f, 0.0f, z), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* figure = object ? object->GetComponent<game::FigureBase>() : nullptr;
  if (!figure) {
    error = prefab.name() + " is not a formation";
    return false;
  }
  figure->Initialization(FORMATION_HP, game::FigureComplexity::Hard);
  return true;
}

// False (with the reason in `error`) when a formation template is missing from the content.
bool PlaceFormations(engine::World& world, const glm::vec3& tank, int formations,
                     std::string& error) {
  engine::Prefab blocks;
  engine::Prefab tanks;
  try {
    blocks = world.content()->LoadPrefab(FORMATION_PREFAB);
    tanks = world.content()->LoadPrefab(TANK_FORMATION_PREFAB);
  } catch (const engine::ContentError& problem) {
    error = problem.what();
    return false;
  }
  for (int i = 0; i < formations; ++i) {
    const float z = tank.z + FIRST_FORMATION + FORMATION_SPACING * static_cast<float>(i);
    if (!PlaceFormation(world, blocks, z, error)) return false;
    // Half way to the next formation, for the first few.
    if (i < TANK_FORMATIONS && !PlaceFormation(world, tanks, z + FORMATION_SPACING * 0.5f, error)) {
      return false;
    }
  }
  return true;
}

// Out of line, so that callgrind can attribute instructions to them by name.
[[gnu::noinline]] void DrawFrame(platform::null::NullRenderDevice& device, engine::World& world,
                                 const engine::Letterbox& letterbox, int& drawCalls) {
  drawCalls = device.DrawWorld(world, letterbox);
}

[[gnu::noinline]] void PlayFrame(app::GameSession& session,
                                 const std::function<void()>& draw) {
  // Nothing may hold the run up: perk offers are dismissed.
  game::ProjectContext::PauseManager().SetPaused(false);
  session.Step(FRAME, draw);
}

// The frames of the measured window only (the warm-up plays through PlayFrame directly).
[[gnu::noinline]] void MeasuredFrame(app::GameSession& session,
                                     const std::function<void()>& draw) {
  PlayFrame(session, draw);
}

void BM_HeadlessGameLoop(benchmark::State& state) {
  const int formations = static_cast<int>(state.range(0));
  bench::BenchGame game(1, false);
  app::GameSession& session = game.session();
  if (!session.Start()) {
    state.SkipWithError("the start-up scene did not load");
    return;
  }
  // A player who accepted the privacy policy long ago: no consent panel holds the run up.
  game::PrivacyPolicyData::SetAccepted(true);
  for (int i = 0; i < 600 && !session.gameSceneLoaded(); ++i) session.Step(FRAME);
  session.Step(FRAME);
  game::Player* player = session.world().FindObjectOfType<game::Player>();
  if (!player || !session.healthy()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  ArmTank(*player);
  std::string error;
  if (!PlaceFormations(session.world(), player->transform().position(), formations, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t hits = 0;
  engine::Subscription onHit =
      game::Unit::UnitTakeDamageEvent.Subscribe([&hits](game::Unit&, double) { ++hits; });
  int64_t enemyShells = 0;
  engine::Subscription onShot =
      game::Bullet::OnShotE.Subscribe([&enemyShells](game::Bullet& shell) {
        if (shell.Tag() == game::PoolTag::EnemyBullet) ++enemyShells;
      });
  platform::null::NullRenderDevice device;
  const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
  const engine::Letterbox letterbox(screen, screen);
  int drawCalls = 0;
  const std::function<void()> draw = [&] { DrawFrame(device, session.world(), letterbox, drawCalls); };
  for (int i = 0; i < WARM_UP_FRAMES; ++i) PlayFrame(session, draw);  // the pools fill up

  hits = 0;
  enemyShells = 0;
  const uint64_t allocationsBefore = testing_support::allocationCount.load();
  const double cpuBefore = CpuSeconds();
  int64_t frames = 0;
  for (auto _ : state) {
    MeasuredFrame(session, draw);
    ++frames;
  }
  const double cpu = CpuSeconds() - cpuBefore;
  // Read before the counters below are filled in: their names and places are allocations too.
  const uint64_t allocations = testing_support::allocationCount.load() - allocationsBefore;
  const auto perFrame = [frames](double total) {
    return frames > 0 ? total / static_cast<double>(frames) : 0.0;
  };
  state.counters["frames_per_cpu_second"] = cpu > 0.0 ? static_cast<double>(frames) / cpu : 0.0;
  state.counters["frame_budget_share"] = perFrame(cpu) / FRAME_BUDGET;
  state.counters["allocations_per_frame"] = perFrame(static_cast<double>(allocations));
  state.counters["hits_per_frame"] = perFrame(static_cast<double>(hits));
  state.counters["enemy_shells_per_frame"] = perFrame(static_cast<double>(enemyShells));
  state.counters["draw_calls"] = drawCalls;
  state.counters["instances"] = static_cast<double>(device.scene().instanceCount());
  const auto* dressing = session.world().FindObjectOfType<game::GeneratorDecoration>();
  state.counters["decorations"] =
      dressing ? static_cast<double>(dressing->Decorations().size()) : 0.0;
  state.counters["status_play"] =
      game::ProjectContext::GameStatus().CurrentStatus() == game::GameStatus::Status::Play;
}

// Ten seconds of play per run, at 10, 40 and 160 formations: the tank keeps driving towards them.
BENCHMARK(BM_HeadlessGameLoop)
    ->ArgName("formations")
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// One frame of the headless runner's loop.
void AutoplayFrame(app::GameSession& session) {
  session.Step(FRAME);
  engine::Input::EndFrame();
}

// Out of line, so that a debugger can stop at the allocations made in play.
[[gnu::noinline]] void AutoplayFrameInPlay(app::GameSession& session) {
  AutoplayFrame(session);
}

void BM_AutoplayAllocations(benchmark::State& state) {
  bench::BenchGame game(AUTOPLAY_SEED, true);
  app::GameSession& session = game.session();
  if (!session.Start()) {
    state.SkipWithError("the start-up scene did not load");
    return;
  }
  const bench::InPlay inPlayNow;
  uint64_t inPlay = 0;
  uint64_t around = 0;
  int64_t playFrames = 0;
  int64_t otherFrames = 0;
  for (auto _ : state) {
    while (session.healthy() && session.world().clock().time < AUTOPLAY_SECONDS) {
      const bool playing = inPlayNow.Now();
      const uint64_t before = testing_support::allocationCount.load();
      if (playing) {
        AutoplayFrameInPlay(session);
        inPlay += testing_support::allocationCount.load() - before;
        ++playFrames;
      } else {
        AutoplayFrame(session);
        around += testing_support::allocationCount.load() - before;
        ++otherFrames;
      }
    }
  }
  state.counters["allocations_per_play_frame"] =
      playFrames > 0 ? static_cast<double>(inPlay) / static_cast<double>(playFrames) : 0.0;
  state.counters["allocations_in_play"] = static_cast<double>(inPlay);
  state.counters["play_frames"] = static_cast<double>(playFrames);
  state.counters["allocations_around_play"] = static_cast<double>(around);
  state.counters["other_frames"] = static_cast<double>(otherFrames);
}

// One run of five minutes of game time.
BENCHMARK(BM_AutoplayAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the window's loop (app/WindowRunner.cpp) without the window: the viewport's size
// set, the frame stepped and drawn. Out of line, as PlayFrame is.
[[gnu::noinline]] void WindowLoopFrame(app::GameSession& session,
                                       const std::function<void()>& draw) {
  engine::Screen::SetSize(WINDOW_SIZE.x, WINDOW_SIZE.y);
  session.Step(FRAME, draw);
  engine::Input::EndFrame();
}

// The frames of the measured stretch.
[[gnu::noinline]] void MeasuredWindowFrame(app::GameSession& session,
                                     const std::function<void()>& draw) {
  WindowLoopFrame(session, draw);
}

void BM_WindowedFrame(benchmark::State& state) {
  bench::BenchGame game(AUTOPLAY_SEED, true);
  app::GameSession& session = game.session();
  if (!session.Start()) {
    state.SkipWithError("the start-up scene did not load");
    return;
  }
  platform::imgui::RecordingRenderDevice device;
  const engine::Letterbox letterbox(WINDOW_SIZE, WINDOW_SIZE);
  const std::function<void()> draw = [&] { device.DrawWorld(session.world(), letterbox); };
  for (int i = 0; i < WINDOWED_WARM_UP_FRAMES && session.healthy(); ++i) {
    WindowLoopFrame(session, draw);
  }
  if (!session.healthy()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  double vertices = 0.0;
  double commands = 0.0;
  int64_t frames = 0;
  const uint64_t allocationsBefore = testing_support::allocationCount.load();
  for (auto _ : state) {
    MeasuredWindowFrame(session, draw);
    vertices += device.vertices();
    commands += device.commands();
    ++frames;
  }
  const uint64_t allocations = testing_support::allocationCount.load() - allocationsBefore;
  state.counters["allocations_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["overlay_vertices"] = frames > 0 ? vertices / static_cast<double>(frames) : 0.0;
  state.counters["overlay_commands"] = frames > 0 ? commands / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = device.lastDrawCalls();
  state.counters["labels"] = static_cast<double>(device.scene().labels().size());
  state.counters["widgets"] = static_cast<double>(device.ui().commands().size());
}

// Ten seconds of the window's game.
BENCHMARK(BM_WindowedFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
