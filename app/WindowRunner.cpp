#include "app/WindowRunner.h"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "app/GameSession.h"
#include "app/SdlDesktopServices.h"
#include "app/TuningPanelsView.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/UIFPSCounter.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl2/SdlAudio.h"
#include "platform/sdl2/SdlHaptics.h"
#include "platform/sdl2/SdlInput.h"
#include "platform/sdl2/SdlWindow.h"

namespace app {
namespace {

// The frame-rate line in the top-left corner, over everything, for the rest of the run.
void ShowFrameRate(engine::World& world) {
  engine::GameObject* canvasObject = world.CreateGameObject("FPS Canvas");
  canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
  world.DontDestroyOnLoad(canvasObject);

  engine::GameObject* textObject = world.CreateGameObject("FPS Text", &canvasObject->transform());
  auto* rect = textObject->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetAnchoredPosition({12.0f, -12.0f});
  rect->SetSizeDelta({760.0f, 56.0f});
  auto* text = textObject->AddComponent<engine::UIText>();
  text->SetFontSize(40.0f);
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetShadow(true);
  text->SetRaycastTarget(false);

  canvasObject->AddComponent<game::FPSCounter>();
  auto* display = textObject->AddComponent<game::UIFPSCounter>();
  display->SetText(text);
  // Red when slow, amber at half the range, green at the full 60.
  display->SetGradient(engine::Gradient({{engine::Color(0.95f, 0.25f, 0.2f), 0.0f},
                                         {engine::Color(1.0f, 0.8f, 0.2f), 0.5f},
                                         {engine::Color(0.35f, 0.95f, 0.4f), 1.0f}},
                                        {}));
}

// Sleeps off what is left of the frame when the game asks for a frame rate.
class FramePacer {
 public:
  FramePacer() : last_(SDL_GetPerformanceCounter()) {}

  // The real seconds since the previous call.
  float Tick() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return static_cast<float>(seconds);
  }

  void WaitForNextFrame(uint64_t frameStart) const {
    const int target = engine::Application::targetFrameRate();
    if (target <= 0) return;
    const double frame = 1.0 / target;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency_;
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
  }

 private:
  double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last_;
};

}  // namespace

int RunWindow(const Options& options) {
  std::unique_ptr<platform::sdl2::SdlWindow> window;
  std::unique_ptr<platform::gl::GlRenderDevice> device;
  try {
    window = std::make_unique<platform::sdl2::SdlWindow>(platform::sdl2::WindowSettings{});
    device = std::make_unique<platform::gl::GlRenderDevice>();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "brickfire: %s\n", error.what());
    return 1;
  }
  platform::sdl2::SdlAudio audio;
  engine::Audio::SetBackend(audio.available() ? &audio : nullptr);
  // A rumble where a device has one; the vibration setting is kept either way.
  platform::sdl2::SdlHaptics haptics;
  engine::Haptics::SetBackend(haptics.available() ? &haptics : nullptr);
  // The sources of the world stop their loops as it goes, so the backends outlive the session;
  // the world takes its pointers to them with it.

  const bool screenshot = !options.screenshot.empty();
  int exitCode = 0;
  {
    const SdlDesktopServices desktop;
    GameSession session(SessionSettingsFor(options, true, &desktop));
    if (!session.Start()) return 1;
    if (options.fps) ShowFrameRate(session.world());

    platform::sdl2::SdlInput input;
    // The tuning panels come with the development tools only.
    std::unique_ptr<TuningPanelsView> panels;
    if (options.debug) {
      panels = std::make_unique<TuningPanelsView>(window->native(), window->glContext());
      input.SetEventFilter([&panels](const SDL_Event& event) { return panels->TakeEvent(event); });
    }
    FramePacer pacer;
    const int64_t frames = options.frames.value_or(1);
    while (session.healthy()) {
      const uint64_t frameStart = SDL_GetPerformanceCounter();
      const engine::Letterbox letterbox = window->letterbox();
      if (!input.PumpEvents(letterbox)) break;
      engine::Screen::SetSize(letterbox.viewportSize().x, letterbox.viewportSize().y);
      // A screenshot is made on the fixed frame, so the same seed draws the same picture.
      window->SetVSyncCount(screenshot ? 0 : engine::QualitySettings::vSyncCount());
      const float deltaTime = screenshot ? options.dt : pacer.Tick();
      session.Step(deltaTime, [&] {
        device->DrawWorld(session.world(), letterbox);
        if (panels) panels->Draw();
      });
      engine::Input::EndFrame();
      if (screenshot && static_cast<int64_t>(session.world().clock().frameCount) >= frames) {
        if (!device->SaveScreenshot(options.screenshot, letterbox.drawableSize())) exitCode = 1;
        std::printf("%s\n", session.SummaryJson().c_str());
        break;
      }
      window->Swap();
      if (!screenshot) pacer.WaitForNextFrame(frameStart);
    }
    if (!session.healthy()) exitCode = 1;
  }
  return exitCode;
}

}  // namespace app
