// The fuzz targets build no world: per-world values live in the thread's detached store, as they
// do in the game before its first world exists.

#include "engine/WorldLocal.h"

namespace engine::detail {

WorldLocals& CurrentWorldLocals() {
  return DetachedLocals();
}

}  // namespace engine::detail
