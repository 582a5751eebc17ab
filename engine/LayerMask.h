#pragma once
// Collision layers by name: up to 32, with the names the build settings list ("layers").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
 public:
  static constexpr int MAX_LAYERS = 32;

  // Layer 0 is always "Default".
  static void SetNames(std::vector<std::string> names);
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
