#pragma once
// The background sprites of the perks, shared by the choice panel and the perk tip.

#include <string>
#include <vector>

#include "game/frame/Singleton.h"

namespace game {

class AbilitiesData : public Singleton<AbilitiesData> {
 public:
  struct Fields {
    std::vector<std::string> _fons;
    template <class V>
    void VisitFields(V& visit) {
      visit("_fons", _fons);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Element `index` of the list; an index outside it is logged and gives the empty sprite.
  static std::string GetSpriteFon(int index);

 private:
  Fields _fields;
};

}  // namespace game
