// The ad service's timings from the settings: a value of the wrong kind or outside its range is
// refused naming its key, and what is refused changes nothing.

#include "services/mediation/MediationBehaviour.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace services::mediation {
namespace {

TEST(MediationBehaviourTest, ReadsTimingsInRangeAndRefusesOthersByKey) {
  const struct {
    const char* mediation;
    const char* refusal;  // a part of the message, or nullptr when read
  } cases[] = {
      {R"({"initDelay": 0.25, "consentDialogState": 2})", nullptr},
      {R"({"initDelay": 0})", nullptr},
      {R"({"initDelay": "soon"})", "\"mediation.initDelay\" must be a number of seconds"},
      {R"({"loadLatency": -1})", "\"mediation.loadLatency\""},
      {R"({"rewardedLength": null})", "\"mediation.rewardedLength\""},
      {R"({"expireAfter": 1e9})", "\"mediation.expireAfter\""},
      {R"({"consentDialogState": 3})", "\"mediation.consentDialogState\" must be 0"},
      {R"({"consentDialogState": 1.5})", "\"mediation.consentDialogState\""},
      {R"([1])", "\"mediation\" must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mediation);
    MediationBehaviour behaviour;
    const MediationBehaviour defaults;
    const nlohmann::json json = nlohmann::json::parse(c.mediation);
    if (!c.refusal) {
      behaviour.ReadSettings(json);
      if (json.contains("initDelay")) {
        EXPECT_EQ(behaviour.initDelay, json["initDelay"].get<double>());
      }
      continue;
    }
    try {
      behaviour.ReadSettings(json);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
    }
    EXPECT_EQ(behaviour.consentDialogState, defaults.consentDialogState);
  }
}

}  // namespace
}  // namespace services::mediation
