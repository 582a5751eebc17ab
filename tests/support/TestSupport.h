#pragma once
// Helpers shared by the test suites: a temporary data folder and a capture of log lines.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brickfire-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// A temporary folder set as the persistent data folder for the life of the object.
class TempDataFolder : public TempFolder {
 public:
  TempDataFolder() { engine::Application::SetPersistentDataPath(path()); }
};

// Records every line the current game logs while alive and keeps them off stderr. Made before
// the test's world, it hears that world: the world takes it over (see engine/Log.h).
class LogCapture {
 public:
  struct Line {
    engine::LogType type;
    std::string message;
  };

  LogCapture()
      : quiet_(engine::Debug::MuteEcho()),
        listening_(
            engine::Debug::AddListener([this](engine::LogType type, std::string_view message) {
              lines_.push_back({type, std::string(message)});
            })) {}
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> Messages(engine::LogType type) const {
    std::vector<std::string> messages;
    for (const Line& line : lines_) {
      if (line.type == type) messages.push_back(line.message);
    }
    return messages;
  }
  std::vector<std::string> Errors() const { return Messages(engine::LogType::Error); }
  void Clear() { lines_.clear(); }
  bool Contains(std::string_view fragment) const {
    for (const Line& line : lines_) {
      if (line.message.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<Line> lines_;
  engine::Subscription quiet_;
  engine::Subscription listening_;
};

}  // namespace testing_support
