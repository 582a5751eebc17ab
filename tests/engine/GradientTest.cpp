/*
 * Tests blending a gradient at a given time and reading one from JSON content. Colour keys and
 * alpha keys form two separate lists, each sorted by time, blended between neighbours and held
 * beyond its ends. Evaluate joins the two results into one colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Gradient.h"
#include "engine/GradientFields.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

// Blended values are float sums, so each channel may be off by a tiny amount.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysApartAndHoldsTheEnds) {
  const Color red(1, 0, 0, 0.3f);  // a colour key's own alpha does not count
  const Color green(0, 1, 0);
  const Color blue(0, 0, 1);
  // Given out of order.
  const Gradient gradient({{blue, 0.8f}, {red, 0.2f}, {green, 0.5f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  // The colour sits on the red key, while alpha is already a fifth of the way from 1 to 0, hence
  // 0.8.
  ExpectColor(gradient.Evaluate(0.2f), {1, 0, 0, 0.8f});
  ExpectColor(gradient.Evaluate(0.5f), {0, 1, 0, 0.5f});
  ExpectColor(gradient.Evaluate(0.8f), {0, 0, 1, 0.2f});
  // (0.35 - 0.2) / (0.5 - 0.2) = 0.5, halfway from red to green; alpha is 1 - 0.35.
  ExpectColor(gradient.Evaluate(0.35f), {0.5f, 0.5f, 0, 0.65f});
  ExpectColor(gradient.Evaluate(0.0f), {1, 0, 0, 1});
  ExpectColor(gradient.Evaluate(0.9f), {0, 0, 1, 0.1f});
  ExpectColor(gradient.Evaluate(-3.0f), {1, 0, 0, 1});
  ExpectColor(gradient.Evaluate(7.0f), {0, 0, 1, 0});

  // An empty list falls back on its own: white for colours, 1 for alpha.
  ExpectColor(Gradient().Evaluate(0.4f), {1, 1, 1, 1});
  ExpectColor(Gradient({{green, 0.0f}}, {}).Evaluate(0.4f), {0, 1, 0, 1});
}

TEST(GradientTest, ContentGivesKeyLists) {
  const FieldContext context("test.json", "Fps", "UIFPSCounter", nullptr, nullptr);
  Gradient gradient;
  FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({
      "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 1, 0], "time": 1}],
      "alphaKeys": [{"alpha": 0.5, "time": 0}]})"),
                             gradient, context, "gradient");
  ExpectColor(gradient.Evaluate(0.5f), {0.5f, 0.5f, 0, 0.5f});

  // Reads into the gradient filled above: its old keys must go, not mix with the new ones.
  FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({"alphaKeys": []})"), gradient, context,
                             "gradient");
  ExpectColor(gradient.Evaluate(0.5f), {1, 1, 1, 1});

  // In turn: not an object, an unknown key name, a time above 1 and a time below 0.
  for (const char* bad :
       {R"([])", R"({"colourKeys": []})", R"({"colorKeys": [{"color": "#FF0000", "time": 1.5}]})",
        R"({"alphaKeys": [{"alpha": 1, "time": -0.1}]})"}) {
    try {
      FieldCodec<Gradient>::Read(nlohmann::json::parse(bad), gradient, context, "gradient");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find("UIFPSCounter.gradient"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
