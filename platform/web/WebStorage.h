#pragma once
// The data folder of the page, kept in the browser's IndexedDB. The game saves into the folder as
// on the desktop (a temporary file, flushed, renamed over the old one, with its backup); the
// folder lives in memory and is copied to IndexedDB by Sync, in one IndexedDB transaction, so a
// tab closed in the middle of a copy keeps the whole previous copy and never half of a new one.

#include <string>

namespace platform::web {

class WebStorage {
 public:
  // Mounts the folder and starts loading what IndexedDB holds of it.
  explicit WebStorage(const std::string& folder);

  // Whether the load has finished; the game must not start before, or it would save over progress
  // it has not read yet. A failed load (IndexedDB refused, as in a private window) is logged on
  // the console and leaves the folder empty: the game plays and saves for this visit only.
  bool loaded() const;
  // Copies the folder's changes to IndexedDB; a copy already under way gets another one after it.
  void Sync() const;
  // Whether a copy is under way or waiting.
  bool syncing() const;
};

}  // namespace platform::web
