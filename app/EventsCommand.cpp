#include "app/EventsCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <optional>
#include <thread>

#include "app/WindowModule.h"
#include "engine/content/Content.h"
#include "services/metrics/AnalyticsFile.h"
#include "services/metrics/AnalyticsLine.h"

namespace app {
namespace {

using services::metrics::AnalyticsFile;

// How many rotated files a folder is searched for.
constexpr int MAX_ROTATED = 100;

constexpr int TIME_WIDTH = 25;
constexpr int EVENT_WIDTH = 21;

// One file read a block at a time into whole lines; the bytes after the last line break wait
// for the rest of their line.
class LineReader {
 public:
  ~LineReader() { Close(); }

  // False, with the reason, when the file is missing or not a plain file.
  bool Open(const std::string& path, std::string& why) {
    Close();
    _path = path;
    _fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (_fd < 0 || ::fstat(_fd, &info) != 0) {
      why = std::strerror(errno);
      Close();
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      why = "not a plain file";
      Close();
      return false;
    }
    _inode = info.st_ino;
    return true;
  }
  void Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _pending.clear();
    _offset = 0;
    _overlong = false;
  }
  bool IsOpen() const { return _fd >= 0; }
  const std::string& path() const { return _path; }

  // Hands every whole line read so far to `line` (an overlong one as damaged).
  void ReadLines(const std::function<void(std::string_view line, bool overlong)>& line) {
    char block[16384];
    while (true) {
      const ssize_t got = ::read(_fd, block, sizeof block);
      if (got <= 0) return;
      _offset += static_cast<size_t>(got);
      for (ssize_t i = 0; i < got; ++i) {
        if (block[i] == '\n') {
          line(_pending, _overlong);
          _pending.clear();
          _overlong = false;
        } else if (_pending.size() < MAX_LINE) {
          _pending.push_back(block[i]);
        } else {
          _overlong = true;
        }
      }
    }
  }
  // The start of a line with no line break after it.
  bool HasTornTail() const { return !_pending.empty() || _overlong; }

  // Whether the file at the path is no longer this one (rotated away) or was cut short.
  enum class Change { None, Replaced, Cut };
  Change Look() const {
    struct stat info {};
    if (::stat(_path.c_str(), &info) != 0) return Change::None;  // between the renames
    if (info.st_ino != _inode) return Change::Replaced;
    return static_cast<size_t>(info.st_size) < _offset ? Change::Cut : Change::None;
  }
  // The file was cut back to its whole lines: the waiting start of a line is gone with it.
  void Resync() {
    struct stat info {};
    if (::fstat(_fd, &info) != 0) return;
    _pending.clear();
    _overlong = false;
    _offset = static_cast<size_t>(info.st_size);
    ::lseek(_fd, static_cast<off_t>(_offset), SEEK_SET);
  }

 private:
  std::string _path;
  int _fd = -1;
  ino_t _inode = 0;
  size_t _offset = 0;
  std::string _pending;
  bool _overlong = false;
};

class Printer {
 public:
  Printer(bool json, std::ostream& out, std::ostream& err) : _json(json), _out(out), _err(err) {}

  void Header() {
    if (_json) return;
    _out << std::left << std::setw(TIME_WIDTH) << "time" << std::setw(EVENT_WIDTH) << "event"
         << "parameters\n";
  }

  void Line(std::string_view line, bool overlong, const std::string& path) {
    std::string why = "longer than " + std::to_string(MAX_LINE) + " bytes";
    std::optional<services::metrics::AnalyticsRecord> record;
    if (!overlong) record = services::metrics::DecodeAnalyticsLine(line, why);
    if (!record) {
      Damaged(path, why);
      return;
    }
    if (_json) {
      _out << line << '\n' << std::flush;
      return;
    }
    std::string parameters;
    for (const auto& [key, value] : record->params) {
      if (!parameters.empty()) parameters += ", ";
      parameters += key + "=" + services::metrics::ValueText(value);
    }
    _out << std::left << std::setw(TIME_WIDTH) << record->time << std::setw(EVENT_WIDTH)
         << record->name << parameters << '\n'
         << std::flush;
  }

  void Damaged(const std::string& path, const std::string& why) {
    ++_damaged;
    const std::string text = "damaged line of " + path + " (" + why + "), skipped";
    if (_json) {
      _err << text << '\n';
    } else {
      _out << std::left << std::setw(TIME_WIDTH) << "-" << std::setw(EVENT_WIDTH) << "(damaged)"
           << text << '\n'
           << std::flush;
    }
  }

 private:
  bool _json;
  std::ostream& _out;
  std::ostream& _err;
  int _damaged = 0;
};

volatile std::sig_atomic_t eventsInterrupted = 0;
void OnEventsInterrupt(int) { eventsInterrupted = 1; }

}  // namespace

std::vector<std::string> AnalyticsFilesOldestFirst(const std::string& folder) {
  std::vector<std::string> files;
  for (int rotation = MAX_ROTATED; rotation >= 0; --rotation) {
    const std::string path = folder + "/" + AnalyticsFile::FileName(rotation);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) files.push_back(path);
  }
  return files;
}

int PrintEvents(const EventsOptions& options, const std::string& folder, std::ostream& out,
                std::ostream& err, const std::function<bool()>& stop, double pollSeconds) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    err << "brickfire events: " << folder << " is not a folder\n";
    return 1;
  }
  Printer printer(options.json, out, err);
  printer.Header();
  LineReader reader;
  const auto print = [&](std::string_view line, bool overlong) { printer.Line(line, overlong, reader.path()); };
  const std::string current = folder + "/" + AnalyticsFile::NAME;
  for (const std::string& path : AnalyticsFilesOldestFirst(folder)) {
    std::string why;
    if (!reader.Open(path, why)) {
      printer.Damaged(path, why);
      continue;
    }
    reader.ReadLines(print);
    // A torn end of the file being written may still get the rest of its line.
    const bool stillWritten = options.follow && path == current;
    if (reader.HasTornTail() && !stillWritten) printer.Damaged(path, "its last line has no end");
  }
  if (!options.follow) return 0;

  while (!stop()) {
    if (!reader.IsOpen() || reader.path() != current) {
      std::string why;
      if (!reader.Open(current, why)) reader.Close();
    }
    if (reader.IsOpen()) {
      switch (reader.Look()) {
        case LineReader::Change::Replaced:
          // Rotated: the rest of the old file, then the new one from its start.
          reader.ReadLines(print);
          reader.Close();
          continue;
        case LineReader::Change::Cut:
          reader.Resync();
          break;
        case LineReader::Change::None:
          break;
      }
      reader.ReadLines(print);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
  }
  return 0;
}

int RunEvents(const EventsOptions& options) {
  std::string folder = options.dataDir;
  if (folder.empty()) {
    const DesktopServices* desktop = DesktopServicesFromModule();
    if (!desktop) {
      std::cerr << "brickfire events: no data folder; give one with --data-dir\n";
      return 1;
    }
    std::string product = "Brickfire";
    try {
      engine::Content content(engine::Content::DefaultRoot());
      product = content.settings().value("productName", product);
    } catch (const std::exception&) {
      // The game's own name: a broken settings file is the game's to report, not this listing's.
    }
    folder = desktop->PrefPath(product);
  }
  std::signal(SIGINT, OnEventsInterrupt);
  std::signal(SIGTERM, OnEventsInterrupt);
  return PrintEvents(options, folder, std::cout, std::cerr, [] { return eventsInterrupted != 0; });
}

}  // namespace app
