#pragma once
// A coloured shape: a sprite (one of the shapes the renderer draws, by name) tinted with the
// colour, whole or filled in part (health bars, progress bars, radial timers).
//
// Sprites known to the renderer: "" or "Square", "Rounded", "Circle", "Frame" (a rounded
// outline), "Panel" and "Button" (rounded with fixed corners of 32 and 24 canvas units),
// "FadeDown" (a rectangle whose colour fades out towards its bottom edge). Any other name draws
// as "Rounded", so content may name its sprites by purpose.

#include <array>
#include <string>
#include <utility>

#include "engine/content/FieldsFwd.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIImage : public UIGraphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: 0 starts at the bottom, 1 right, 2 top, 3 left.
  struct Fields {
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    template <class V>
    void VisitFields(V& visit) {
      visit("_sprite", _sprite);
      visit("_type", _type);
      visit("_fillMethod", _fillMethod);
      visit("_fillOrigin", _fillOrigin);
      visit("_fillAmount", _fillAmount);
      visit("_fillClockwise", _fillClockwise);
    }
  };

  UIImage() : UIGraphic(Kind::Image) {}

  void LoadFields(FieldReader& reader) override;

  const std::string& sprite() const { return _fields._sprite; }
  void SetSprite(std::string sprite) { _fields._sprite = std::move(sprite); }
  Type type() const { return _fields._type; }
  void SetType(Type type) { _fields._type = type; }
  FillMethod fillMethod() const { return _fields._fillMethod; }
  void SetFillMethod(FillMethod method) { _fields._fillMethod = method; }
  int fillOrigin() const { return _fields._fillOrigin; }
  void SetFillOrigin(int origin) { _fields._fillOrigin = origin; }
  bool fillClockwise() const { return _fields._fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fields._fillClockwise = clockwise; }
  // Kept within [0, 1]; only a Filled image shows it.
  float fillAmount() const { return _fields._fillAmount; }
  void SetFillAmount(float amount);

 private:
  Fields _fields;
};

template <>
struct EnumNames<UIImage::Type> {
  static constexpr std::array VALUES{std::pair{UIImage::Type::Simple, "Simple"},
                                     std::pair{UIImage::Type::Filled, "Filled"}};
};

template <>
struct EnumNames<UIImage::FillMethod> {
  static constexpr std::array VALUES{std::pair{UIImage::FillMethod::Horizontal, "Horizontal"},
                                     std::pair{UIImage::FillMethod::Vertical, "Vertical"},
                                     std::pair{UIImage::FillMethod::Radial360, "Radial360"}};
};

}  // namespace engine
