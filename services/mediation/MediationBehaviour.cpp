/*
 * Turns the command line's fault list and the settings' timings into the service's behaviour. One
 * table pairs each mode name with the flag it sets, and both the parser and its error message walk
 * that table, so they cannot disagree.
 */
#include "services/mediation/MediationBehaviour.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace services::mediation {
namespace {

using Flag = bool MediationFaults::*;

// A null flag marks a mode that is accepted but sets nothing. The order here is the order in the
// error message.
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

// Flags add up, so "ok,no-fill" equals "no-fill". Names must match exactly: blanks are not
// trimmed, and an empty list or a trailing comma yields an empty mode, which is refused. The error
// is written only on failure.
std::optional<MediationFaults> MediationFaults::Parse(std::string_view list, std::string& error) {
  MediationFaults faults;
  size_t begin = 0;
  while (true) {
    const size_t comma = list.find(',', begin);
    // For "expire,chaos" the comma is at 6: the first pass takes 6 characters and moves begin to
    // 7, the second takes the rest.
    const std::string_view mode =
        list.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    bool known = false;
    for (const auto& [name, flag] : MODES) {
      if (mode != name) continue;
      known = true;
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

// Anything but an object changes nothing. Values are stored one by one, so those read before a
// throw stay changed.
void MediationBehaviour::ReadSettings(const nlohmann::json& mediation) {
  if (!mediation.is_object()) return;
  auto read = [&](const char* key, double& value) {
    if (mediation.contains(key)) value = mediation.at(key).get<double>();
  };
  read("initDelay", initDelay);
  read("loadLatency", loadLatency);
  read("slowLoadLatency", slowLoadLatency);
  read("expireAfter", expireAfter);
  read("interstitialLength", interstitialLength);
  read("rewardedLength", rewardedLength);
  if (mediation.contains("consentDialogState")) {
    consentDialogState = mediation.at("consentDialogState").get<int>();
  }
}

}  // namespace services::mediation
