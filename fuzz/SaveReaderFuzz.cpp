// The save reader on any bytes: the stream reader, then both saved records taken from what it
// read and checked as a load does. Whatever the bytes, a record or an error, and a record read
// is written back to the same record.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/Log.h"
#include "engine/serialization/Nrbf.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/GameStorage.h"

namespace {

template <class T>
void TakeRecord(const engine::nrbf::ClassRecord& record) {
  T data;
  if (game::BinarySaverData<T>::Decode(record, data).empty()) data.CheckLoaded("fuzz.dat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The thread's own log, as no world is made here (see engine/Log.h).
  static const engine::Subscription muted = engine::Debug::MuteEcho();
  const engine::nrbf::ReadResult read = engine::nrbf::Read(std::span(data, size));
  if (read.record.has_value() != read.error.empty()) std::abort();  // exactly one of the two
  if (!read.record) return 0;
  TakeRecord<game::GameStorage::Stat>(*read.record);
  TakeRecord<game::PlayerCharacteristic::Stat>(*read.record);
  // Compared as bytes: a NaN member is not equal to itself.
  const engine::Bytes written = engine::nrbf::Write(*read.record, "Brickfire");
  const engine::nrbf::ReadResult reread = engine::nrbf::Read(written);
  if (!reread.record || engine::nrbf::Write(*reread.record, "Brickfire") != written) std::abort();
  return 0;
}
