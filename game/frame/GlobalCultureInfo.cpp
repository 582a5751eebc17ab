/*
 * Writes dates in one fixed culture and reads them back by trying several in turn. The device's
 * culture is fetched once, under a lock, and then shared by reference, so parsing depends on the
 * first reading even if the device's setting changes later.
 */
#include "game/frame/GlobalCultureInfo.h"

#include <mutex>

namespace game {
namespace {

struct DeviceCulture {
  std::mutex mutex;
  bool read = false;
  engine::CultureInfo culture;  // kept in place, so references handed out stay valid
};

// Built on the first call, which the language makes safe across threads, and then kept until the
// process ends.
DeviceCulture& Device() {
  static DeviceCulture device;
  return device;
}

}  // namespace

const engine::CultureInfo& GlobalCultureInfo::Target() {
  return engine::CultureInfo::Invariant();
}

const engine::CultureInfo& GlobalCultureInfo::Current() {
  DeviceCulture& device = Device();
  // The lock covers both the check and the fill, so two threads asking first cannot both write the
  // culture.
  std::lock_guard lock(device.mutex);
  if (!device.read) {
    device.culture = engine::CultureInfo::Current();
    device.read = true;
  }
  return device.culture;
}

void GlobalCultureInfo::ResetForTests() {
  DeviceCulture& device = Device();
  std::lock_guard lock(device.mutex);
  // Only the flag is cleared; the next Current() assigns over the same object, so references
  // already handed out show the new culture.
  device.read = false;
}

std::string GlobalCultureInfo::ToStringGlobalCulture(const engine::DateTime& date) {
  return date.ToString(Target());
}

std::string_view GlobalCultureInfo::ToStringGlobalCulture(const engine::DateTime& date,
                                                          engine::DateTime::Text& out) {
  return date.Format(Target(), out);
}

engine::DateTime GlobalCultureInfo::ParseToDateTime(std::string_view text) {
  // A caller cannot tell the fallback from a date that was read.
  if (std::optional<engine::DateTime> date = TryParseDateTime(text)) return *date;
  return engine::DateTime::Now();
}

std::optional<engine::DateTime> GlobalCultureInfo::TryParseDateTime(std::string_view text) {
  using engine::DateTime;
  using engine::DateTimeStyles;
  const engine::CultureInfo& current = Current();
  // The first culture that reads the text wins, so the order settles ambiguous dates: 03/04/2026
  // is March 4 here, even on a device that puts the day first.
  if (auto date = DateTime::Parse(text, Target())) return date;
  if (auto date = DateTime::Parse(text, current)) return date;
  if (auto date = DateTime::Parse(text, *engine::CultureInfo::Find("en-US"))) return date;
  if (auto date = DateTime::Parse(text, Target(), DateTimeStyles::AssumeUniversal)) return date;
  return DateTime::Parse(text, current, DateTimeStyles::AssumeUniversal);
}

}  // namespace game
