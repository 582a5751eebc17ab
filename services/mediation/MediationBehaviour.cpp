/*
 * Turns outside input, a comma-separated mode list and a JSON settings object, into checked fields
 * of the two structs. Bad input is refused with a message that quotes it, but by different routes:
 * Parse returns nothing and fills its error argument, while ReadSettings throws. One table of mode
 * names serves both the parsing and the list of valid modes quoted in the error.
 */
#include "services/mediation/MediationBehaviour.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <nlohmann/json.hpp>
#include <utility>

namespace services::mediation {
namespace {

using Flag = bool MediationFaults::*;

// A null member pointer marks a mode that is accepted but sets no fault. A row added here is
// parsed and also appears in the error text.
constexpr std::array MODES{
    std::pair<std::string_view, Flag>{"ok", nullptr},
    std::pair<std::string_view, Flag>{"no-fill", &MediationFaults::noFill},
    std::pair<std::string_view, Flag>{"fail-show", &MediationFaults::failShow},
    std::pair<std::string_view, Flag>{"slow-load", &MediationFaults::slowLoad},
    std::pair<std::string_view, Flag>{"reward-late", &MediationFaults::rewardLate},
    std::pair<std::string_view, Flag>{"reward-never", &MediationFaults::rewardNever},
    std::pair<std::string_view, Flag>{"reward-twice", &MediationFaults::rewardTwice},
    std::pair<std::string_view, Flag>{"expire", &MediationFaults::expire},
    std::pair<std::string_view, Flag>{"init-never", &MediationFaults::initNever},
    std::pair<std::string_view, Flag>{"chaos", &MediationFaults::chaos},
};

}  // namespace

std::string MediationFaults::ValidModes() {
  std::string list;
  for (const auto& [name, flag] : MODES) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

std::optional<MediationFaults> MediationFaults::Parse(std::string_view list, std::string& error) {
  MediationFaults faults;
  size_t begin = 0;
  while (true) {
    const size_t comma = list.find(',', begin);
    // For "no-fill,expire" the comma is at 7, so the first piece is bytes 0 to 6 and the next
    // begins at 8. Pieces are not trimmed, and an empty one, from an empty list or a trailing
    // comma, matches no row and is refused.
    const std::string_view mode =
        list.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    bool known = false;
    for (const auto& [name, flag] : MODES) {
      if (mode != name) continue;
      known = true;
      // Flags are only switched on here, so order and repeats do not matter: "ok,expire" equals
      // "expire".
      if (flag) faults.*flag = true;
    }
    if (!known) {
      error = "--ads has no mode \"" + std::string(mode) + "\"; the modes are " + ValidModes() +
              " (several may be joined with commas)";
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return faults;
}

void MediationBehaviour::ReadSettings(const nlohmann::json& mediation) {
  if (!mediation.is_object()) throw std::invalid_argument("\"mediation\" must be an object");
  auto read = [&](const char* key, double& value) {
    const auto found = mediation.find(key);
    if (found == mediation.end()) return;
    // The type test comes first because get<double>() on a text throws nlohmann's own exception,
    // not std::invalid_argument.
    if (!found->is_number() || !std::isfinite(found->get<double>()) ||
        found->get<double>() < 0.0 || found->get<double>() > MAX_SECONDS) {
      throw std::invalid_argument("\"mediation." + std::string(key) +
                                  "\" must be a number of seconds from 0 to " +
                                  std::to_string(static_cast<int>(MAX_SECONDS)) + ", not " +
                                  found->dump());
    }
    value = found->get<double>();
  };
  read("initDelay", initDelay);
  read("loadLatency", loadLatency);
  read("slowLoadLatency", slowLoadLatency);
  read("expireAfter", expireAfter);
  read("interstitialLength", interstitialLength);
  read("rewardedLength", rewardedLength);
  if (const auto found = mediation.find("consentDialogState"); found != mediation.end()) {
    // The range is tested at 64 bits before narrowing to int, where 4294967297 could come out as
    // 1.
    if (!found->is_number_integer() || found->get<int64_t>() < 0 || found->get<int64_t>() > 2) {
      throw std::invalid_argument(
          "\"mediation.consentDialogState\" must be 0 (unknown), 1 (applies) or 2 (does not "
          "apply), not " + found->dump());
    }
    consentDialogState = found->get<int>();
  }
}

}  // namespace services::mediation
