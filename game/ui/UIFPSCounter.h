#pragma once
// Shows the frame-rate counter's average, minimum and maximum as one line of coloured text,
// each value coloured by the gradient at its share of the frame range (so a full range at 60
// frames per second shows the gradient's end colour).

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Gradient.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIText.h"

namespace game {

class UIFPSCounter : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::UIText> _text;
    engine::Gradient gradient;
    template <class V>
    void VisitFields(V& visit) {
      visit("_text", _text);
      visit("gradient", gradient);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  void SetText(engine::UIText* text) { _fields._text = text; }
  void SetGradient(engine::Gradient gradient) { _fields.gradient = std::move(gradient); }

  // The display's text for the three values, with `frameRange` the counter's range.
  std::string FormatText(float average, float minimum, float maximum, int frameRange) const;

 protected:
  void Awake() override;

 private:
  void OnUpdateFPS();

  Fields _fields;
  engine::Subscription _onUpdateFPS;  // removed with the component
};

}  // namespace game
