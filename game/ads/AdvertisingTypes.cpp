/*
 * Looks up enum names by a linear search of their EnumNames table, and works out the fallback date
 * for a unit with no stored show.
 */
#include "game/ads/AdvertisingTypes.h"

namespace game {
namespace {

template <class E>
std::string_view NameOf(E value) {
  for (const auto& [member, name] : engine::EnumNames<E>::VALUES) {
    if (member == value) return name;
  }
  // Reached by a number cast to the enum that has no entry.
  return "?";
}

}  // namespace

std::string_view AdvertisingEnums::Name(Type type) { return NameOf(type); }
std::string_view AdvertisingEnums::Name(Placement placement) { return NameOf(placement); }
std::string_view AdvertisingEnums::Name(Systems systems) { return NameOf(systems); }
std::string_view AdvertisingEnums::Name(StatusReady status) { return NameOf(status); }

engine::DateTime AdvertisingEnums::NoShowTime() {
  const engine::DateTime now = engine::DateTime::Now();
  // 29 February has no match a hundred years back in most centuries: the nearest earlier day.
  for (int day = now.Day(); day >= 1; --day) {
    // On 29 February 2024 day 29 is accepted, as 1924 has one; on 29 February 2000 it is refused
    // for 1900 and day 28 is returned.
    if (auto date = engine::DateTime::FromParts(now.Year() - 100, now.Month(), day, now.Hour(),
                                                now.Minute(), now.Second(), now.Millisecond(),
                                                now.Kind())) {
      return *date;
    }
  }
  return now;
}

}  // namespace game
