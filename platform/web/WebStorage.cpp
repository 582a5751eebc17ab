/*
 * Mounts an IndexedDB-backed folder in Emscripten's file system and copies it in the background.
 * The constructor starts the load and returns at once, so the caller polls loaded(); Sync likewise
 * only starts a copy, watched through syncing().
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>


// The state lives on the Module object, where the browser's callbacks can reach it.
EM_JS(void, MountPersistentFolder, (const char* folder), {
  const path = UTF8ToString(folder);
  Module.brickfireStorage = {loaded : false, syncing : false, again : false};
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(error) {
    // A failure still counts as loaded, or a caller waiting for it would never go on.
    if (error) console.error("brickfire: the saved data cannot be read from IndexedDB: " + error);
    Module.brickfireStorage.loaded = true;
  });
});

EM_JS(int, PersistentFolderLoaded, (), { return Module.brickfireStorage.loaded ? 1 : 0; });

EM_JS(int, PersistentFolderSyncing, (), {
  const storage = Module.brickfireStorage;
  return storage.syncing || storage.again ? 1 : 0;
});

EM_JS(void, SyncPersistentFolder, (), {
  const storage = Module.brickfireStorage;
  if (storage.syncing) {
    // However many calls come during a copy, they add up to one more copy, which picks up all
    // their changes.
    storage.again = true;
    return;
  }
  storage.syncing = true;
  const copy = function() {
    FS.syncfs(false, function(error) {
      if (error) console.error("brickfire: the saved data cannot be saved in IndexedDB: " + error);
      if (storage.again) {
        // Cleared before the next copy starts, so that a Sync during that copy can ask for yet
        // another.
        storage.again = false;
        copy();
      } else {
        storage.syncing = false;
      }
    });
  };
  copy();
});

namespace platform::web {

WebStorage::WebStorage(const std::string& folder) {
  MountPersistentFolder(folder.c_str());
}

bool WebStorage::loaded() const { return PersistentFolderLoaded() != 0; }

void WebStorage::Sync() const { SyncPersistentFolder(); }

bool WebStorage::syncing() const { return PersistentFolderSyncing() != 0; }

}  // namespace platform::web
