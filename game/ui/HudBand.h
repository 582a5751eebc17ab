#pragma once
// The backing of the HUD's top band (pause button, level title, coins, progress bar and, during
// a boss fight, the boss bar): a panel-coloured strip from the top of the canvas with a soft
// lower edge, so the band stays legible over whatever the field shows. While it is shown the
// field's numbers fade out as they pass up into its edge (engine::WorldText::CoveredTop), so
// they never read into the band's own numbers.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/RectTransform.h"

namespace game {

class HudBand : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::RectTransform> edge;  // the soft lower edge, hung under the band
    float depth = 380.0f;                     // canvas units from the top
    float extendedDepth = 480.0f;             // with the boss bar under the progress bar
    float soft = 70.0f;                       // height of the soft edge
    template <class V>
    void VisitFields(V& visit) {
      visit("edge", edge);
      visit("depth", depth);
      visit("extendedDepth", extendedDepth);
      visit("soft", soft);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  // Makes room for the boss bar, or gives it back.
  void SetExtended(bool extended);
  float Depth() const { return _extended ? _fields.extendedDepth : _fields.depth; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  Fields _fields;
  bool _extended = false;
};

}  // namespace game
