/*
 * Writes dates in one fixed culture and reads them back by trying several cultures in turn.
 * ParseToDateTime falls back to the present moment when every attempt fails, so its caller cannot
 * tell unreadable text from a date of now.
 */
#include "game/frame/GlobalCultureInfo.h"

#include "engine/WorldLocal.h"

namespace game {
namespace {

// The device's culture as this game first read it: one per world, kept in place so that the
// references handed out stay valid for the game's life.
std::optional<engine::CultureInfo>& DeviceCulture() {
  static engine::WorldLocal<std::optional<engine::CultureInfo>> device;
  return *device;
}

}  // namespace

const engine::CultureInfo& GlobalCultureInfo::Target() {
  return engine::CultureInfo::Invariant();
}

const engine::CultureInfo& GlobalCultureInfo::Current() {
  std::optional<engine::CultureInfo>& device = DeviceCulture();
  if (!device) device = engine::CultureInfo::Current();
  return *device;
}

std::string GlobalCultureInfo::ToStringGlobalCulture(const engine::DateTime& date) {
  return date.ToString(Target());
}

std::string_view GlobalCultureInfo::ToStringGlobalCulture(const engine::DateTime& date,
                                                          engine::DateTime::Text& out) {
  return date.Format(Target(), out);
}

engine::DateTime GlobalCultureInfo::ParseToDateTime(std::string_view text) {
  if (std::optional<engine::DateTime> date = TryParseDateTime(text)) return *date;
  return engine::DateTime::Now();
}

std::optional<engine::DateTime> GlobalCultureInfo::TryParseDateTime(std::string_view text) {
  using engine::DateTime;
  using engine::DateTimeStyles;
  const engine::CultureInfo& current = Current();
  // The order decides ambiguous text: the first culture that accepts it wins. The stored format
  // goes first, so 03/04/2026 is March 4 even on a device that puts the day first.
  if (auto date = DateTime::Parse(text, Target())) return date;
  if (auto date = DateTime::Parse(text, current)) return date;
  if (auto date = DateTime::Parse(text, *engine::CultureInfo::Find("en-US"))) return date;
  // Reached only after the three plain attempts have failed, so text they can read is not taken as
  // universal time.
  if (auto date = DateTime::Parse(text, Target(), DateTimeStyles::AssumeUniversal)) return date;
  return DateTime::Parse(text, current, DateTimeStyles::AssumeUniversal);
}

}  // namespace game
