#pragma once
// The ad enumerations, stored as 32-bit integers, and their names. They sit in a base that the
// facade inherits, so callers spell them Advertising::Type, Advertising::Placement and so on,
// while the unit classes (which the facade's header includes) can use them too.
// The names are also text: trace lines print them as written, the ad analytics in lower case.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/Culture.h"
#include "engine/content/FieldsFwd.h"

namespace game {

struct AdvertisingEnums {
  enum class Type : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
  enum class Placement : int32_t {
    Level_Replay = 0,
    Level_Win = 1,
    Level_Win_Boss = 2,
    Level_Continue = 3,
    Menu_Upgrade = 4,
    Level_Reroll_Bonus = 5,
    Menu_Offline_Coin = 6,
    Menu_Free_Pack_Currency = 7,
    Menu_Free_Pack_Chest = 8,
    Level_Banner = 9,
    Level_Leave = 10,
  };
  // The mediation service behind a module; only AppLovinMax has one.
  enum class Systems : int32_t { MoPub = 0, AdMob = 1, AppLovinMax = 2 };
  enum class StatusReady : int32_t { Ready = 0, NotReady = 1, WaitTimer = 2 };

  static std::string_view Name(Type type);
  static std::string_view Name(Placement placement);
  static std::string_view Name(Systems systems);
  static std::string_view Name(StatusReady status);

  // The answer for a last-show time when there is none: the local date-time 100 years back.
  static engine::DateTime NoShowTime();
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::AdvertisingEnums::Type> {
  using E = game::AdvertisingEnums::Type;
  static constexpr std::array VALUES{std::pair{E::Interstitial, "Interstitial"},
                                     std::pair{E::Rewarded, "Rewarded"},
                                     std::pair{E::Banner, "Banner"}};
};

template <>
struct EnumNames<game::AdvertisingEnums::Placement> {
  using E = game::AdvertisingEnums::Placement;
  static constexpr std::array VALUES{
      std::pair{E::Level_Replay, "Level_Replay"},
      std::pair{E::Level_Win, "Level_Win"},
      std::pair{E::Level_Win_Boss, "Level_Win_Boss"},
      std::pair{E::Level_Continue, "Level_Continue"},
      std::pair{E::Menu_Upgrade, "Menu_Upgrade"},
      std::pair{E::Level_Reroll_Bonus, "Level_Reroll_Bonus"},
      std::pair{E::Menu_Offline_Coin, "Menu_Offline_Coin"},
      std::pair{E::Menu_Free_Pack_Currency, "Menu_Free_Pack_Currency"},
      std::pair{E::Menu_Free_Pack_Chest, "Menu_Free_Pack_Chest"},
      std::pair{E::Level_Banner, "Level_Banner"},
      std::pair{E::Level_Leave, "Level_Leave"},
  };
};

template <>
struct EnumNames<game::AdvertisingEnums::Systems> {
  using E = game::AdvertisingEnums::Systems;
  static constexpr std::array VALUES{std::pair{E::MoPub, "MoPub"}, std::pair{E::AdMob, "AdMob"},
                                     std::pair{E::AppLovinMax, "AppLovinMax"}};
};

template <>
struct EnumNames<game::AdvertisingEnums::StatusReady> {
  using E = game::AdvertisingEnums::StatusReady;
  static constexpr std::array VALUES{std::pair{E::Ready, "Ready"},
                                     std::pair{E::NotReady, "NotReady"},
                                     std::pair{E::WaitTimer, "WaitTimer"}};
};

}  // namespace engine
