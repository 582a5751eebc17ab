#include "app/WebRunner.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PageOptions.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"

namespace app {
namespace {

constexpr const char* CANVAS = "#canvas";
constexpr const char* DATA_FOLDER = "/data";
// A test run's fixed frame, as a headless run steps it.
constexpr float TEST_FRAME_SECONDS = 1.0f / 60.0f;
// A test run plays its frames back to back, drawing the last of each animation frame, so a
// minute of play takes less than a minute in a browser without a screen to pace it.
constexpr double TEST_BATCH_MILLISECONDS = 12.0;
// The page copies its data folder to IndexedDB this often while played, and when hidden.
constexpr double SYNC_SECONDS = 2.0;
// A page tap waits this long after the menu is up, as a player's would.
constexpr double TAP_DELAY_SECONDS = 1.0;

class WebPageRun {
 public:
  explicit WebPageRun(const PageOptions& options) : options_(options), storage_(DATA_FOLDER) {}

  void Frame() {
    if (done_) return;
    if (!session_) {
      if (!storage_.loaded()) return;
      if (!Start()) return Stop();
    }
    if (reporting_) {
      // The summary waits for the save to reach IndexedDB, so a reload right after it sees it.
      if (!storage_.syncing()) Report();
      return;
    }
    const double now = platform::web::PageMilliseconds();
    if (options_.seconds) {
      do {
        const double frameStart = platform::web::PageMilliseconds();
        const bool last =
            options_.paced || frameStart - now >= TEST_BATCH_MILLISECONDS * 0.5 || Finishing();
        StepOnce(TEST_FRAME_SECONDS, last);
        if (last) drawnFrameMilliseconds_.push_back(platform::web::PageMilliseconds() - frameStart);
        if (Finishing()) {
          storage_.Sync();
          reporting_ = true;
          return;
        }
        if (last) break;
      } while (true);
    } else {
      const float deltaSeconds =
          lastFrame_ > 0.0 ? static_cast<float>((now - lastFrame_) / 1000.0) : 0.0f;
      StepOnce(deltaSeconds, true);
    }
    lastFrame_ = now;
    if (now - lastSync_ >= SYNC_SECONDS * 1000.0) {
      storage_.Sync();
      lastSync_ = now;
    }
  }

 private:
  bool Start() {
    try {
      canvas_ = std::make_unique<platform::web::WebCanvas>(CANVAS);
      device_ = std::make_unique<platform::gl::GlRenderDevice>(platform::gl::GlslDialect::Es300);
    } catch (const std::exception& error) {
      platform::web::ShowLine(platform::web::SUMMARY_ELEMENT,
                              std::string("brickfire: ") + error.what());
      return false;
    }
    input_ = std::make_unique<platform::web::WebInput>(CANVAS);
    audio_ = std::make_unique<platform::web::WebAudio>();
    engine::Audio::SetBackend(audio_->available() ? audio_.get() : nullptr);
    SessionSettings settings;
    settings.seed = options_.seed;
    settings.dataDir = DATA_FOLDER;
    settings.play = options_.play;
    settings.autoplay = options_.autoplay;
    // A person can see and close the ads, as in the desktop window.
    settings.window = true;
    session_ = std::make_unique<GameSession>(settings);
    if (!session_->Start()) {
      platform::web::ShowLine(platform::web::SUMMARY_ELEMENT, session_->SummaryJson());
      return false;
    }
    // A hidden page saves what it has: the browser may close it without another frame.
    onFocus_ = engine::Application::focusChanged().Subscribe([this](bool focused) {
      if (!focused) storage_.Sync();
    });
    return true;
  }

  bool Finishing() const {
    return options_.seconds && session_->world().clock().time >= *options_.seconds;
  }

  void StepOnce(float deltaSeconds, bool draw) {
    const engine::Letterbox letterbox = canvas_->letterbox();
    input_->Pump(letterbox);
    engine::Screen::SetSize(letterbox.viewportSize().x, letterbox.viewportSize().y);
    if (session_->gameSceneLoaded()) NoteMenu();
    if (draw) {
      session_->Step(deltaSeconds, [&] { device_->DrawWorld(session_->world(), letterbox); });
    } else {
      session_->Step(deltaSeconds);
    }
    engine::Input::EndFrame();
  }

  void NoteMenu() {
    const double time = session_->world().clock().time;
    if (menuMilliseconds_ < 0.0) {
      menuMilliseconds_ = platform::web::PageMilliseconds();
      menuTime_ = time;
      platform::web::ShowLine(platform::web::MENU_ELEMENT,
                              nlohmann::json{{"menu_ms", menuMilliseconds_}}.dump());
    }
    if (options_.tap && !tapSent_ && time - menuTime_ >= TAP_DELAY_SECONDS) {
      input_->Tap(*options_.tap);
      tapSent_ = true;
    }
  }

  void Report() {
    platform::web::ShowLine(platform::web::FRAME_TIMES_ELEMENT,
                            nlohmann::json{{"menu_ms", menuMilliseconds_},
                                           {"drawn_frame_ms", drawnFrameMilliseconds_}}
                                .dump());
    platform::web::ShowLine(platform::web::SUMMARY_ELEMENT, session_->SummaryJson());
    Stop();
  }

  void Stop() {
    done_ = true;
    emscripten_cancel_main_loop();
  }

  PageOptions options_;
  platform::web::WebStorage storage_;
  std::unique_ptr<platform::web::WebCanvas> canvas_;
  std::unique_ptr<platform::gl::GlRenderDevice> device_;
  std::unique_ptr<platform::web::WebInput> input_;
  // The world's sources stop their loops as it goes, so the sound outlives the session.
  std::unique_ptr<platform::web::WebAudio> audio_;
  std::unique_ptr<GameSession> session_;
  engine::Subscription onFocus_;
  bool done_ = false;
  bool reporting_ = false;
  bool tapSent_ = false;
  double lastFrame_ = 0.0;
  double lastSync_ = 0.0;
  double menuMilliseconds_ = -1.0;
  double menuTime_ = 0.0;
  std::vector<double> drawnFrameMilliseconds_;  // of a test run
};

void RunFrame(void* run) { static_cast<WebPageRun*>(run)->Frame(); }

}  // namespace

void StartWebPage() {
  std::string error;
  const PageOptions options = ParsePageQuery(platform::web::PageQuery(), error);
  if (!error.empty()) std::fprintf(stderr, "brickfire: the page's address: %s\n", error.c_str());
  // Lives as long as the page.
  static WebPageRun run(options);
  emscripten_set_main_loop_arg(RunFrame, &run, 0, false);
}

}  // namespace app
