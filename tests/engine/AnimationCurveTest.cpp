#include <gtest/gtest.h>

#include <string>

#include "engine/AnimationCurve.h"
#include "engine/AnimationCurveFields.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesKeysSegmentsAndHoldsOutside) {
  // Flat tangents ease in and out; slopes of the line reproduce the line.
  const AnimationCurve eased({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
  const AnimationCurve line = AnimationCurve::Linear(2.0f, 1.0f, 4.0f, 5.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 2.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 3.0f);
  // The tangents count per unit of time, whatever the span: here the span is 2.
  const AnimationCurve steep({{2.0f, 1.0f, 0.0f, 3.0f}, {4.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(steep.Evaluate(3.0f), 3.75f);

  // Keys given out of order; at each key, its value; outside, the end keys' values.
  const AnimationCurve curve(
      {{1.0f, 4.0f, -1.0f, 2.0f}, {0.0f, 2.0f, 0.0f, 5.0f}, {3.0f, -1.0f, 0.5f, 0.0f}});
  EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);
  for (const Keyframe& key : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
  EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), -1.0f);
  // Just after a key the slope is that key's out tangent.
  EXPECT_NEAR((curve.Evaluate(1.001f) - curve.Evaluate(1.0f)) / 0.001f, 2.0f, 0.01f);
  EXPECT_NEAR((curve.Evaluate(1.0f) - curve.Evaluate(0.999f)) / 0.001f, -1.0f, 0.01f);

  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 7.0f).Evaluate(0.3f), 7.0f);
  EXPECT_EQ(AnimationCurve({{5.0f, 2.0f, 1.0f, 1.0f}}).Evaluate(0.0f), 2.0f);
}

TEST(AnimationCurveTest, ContentGivesAnArrayOfKeys) {
  const FieldContext context("test.json", "Field", "GamePlace", nullptr, nullptr);
  AnimationCurve curve;
  FieldCodec<AnimationCurve>::Read(
      nlohmann::json::parse(R"([{"time": 1, "value": 2, "inTangent": 0.5},
                                {"time": 0, "value": 0, "outTangent": 1}])"),
      curve, context, "_speedCurve");
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[0].outTangent, 1.0f);
  EXPECT_EQ(curve.keys()[1].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);

  for (const char* bad :
       {R"({"time": 0})", R"([{"tim": 0, "value": 1}])", R"([{"value": "1"}])", "[3]"}) {
    try {
      FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(bad), curve, context, "_speedCurve");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find("GamePlace._speedCurve"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
