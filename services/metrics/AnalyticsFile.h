#pragma once
// analytics.jsonl in the data folder: the recorded events, one whole line each, appended at every
// send of the client's buffer and synced to disk before the send counts as done.
//
// Whole lines only: a send is one write of whole lines, and a program killed inside that write
// can leave at most the start of a line at the end of the file; the next open cuts that torn tail
// off (with a warning), so what follows starts on a line of its own and every line reads whole.
// When a send would take the file past its size limit, the file is first rotated: analytics.jsonl
// becomes analytics.1.jsonl, analytics.1.jsonl becomes analytics.2.jsonl and so on, the oldest of
// `keepFiles` rotated files going. The file is opened as a plain file only: a link or a pipe in
// its place is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace services::metrics {

class AnalyticsFile {
 public:
  static constexpr const char* NAME = "analytics.jsonl";

  AnalyticsFile(std::string folder, size_t rotateBytes, int keepFiles);
  ~AnalyticsFile();
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  // Opens the file (made when missing) and cuts a torn tail off; nothing on success. Append
  // opens it when this was not done or failed.
  std::optional<std::string> Open();
  // Appends `lines` (whole lines, each ending in '\n') and syncs them; nothing on success, what
  // failed otherwise (the file then holds none of them, or their whole lines up to a torn tail
  // the next open cuts off).
  std::optional<std::string> Append(std::string_view lines);

  // "analytics.jsonl" for 0, "analytics.N.jsonl" for the Nth rotated file.
  static std::string FileName(int rotation);
  const std::string& path() const { return _path; }

 private:
  std::optional<std::string> CutTornTail();
  std::optional<std::string> Rotate();
  void Close();

  std::string _folder;
  std::string _path;
  size_t _rotateBytes;
  int _keepFiles;
  int _fd = -1;
  size_t _size = 0;  // bytes in the open file
};

}  // namespace services::metrics
