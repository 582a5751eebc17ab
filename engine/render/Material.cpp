/*
 * Keeps a material's named floats and turns its content form into a Material. ReadMaterial builds
 * an object form anew each time, while a name goes through a map kept per world and keyed by file
 * path, so that equal names yield one shared Material. Both ways end in Build, which reads into a
 * MaterialFields first and hands the floats to SetFloat one by one, so that the emission copy
 * stays in step with the map.
 */
#include "engine/render/MaterialFields.h"

#include "engine/WorldLocal.h"
#include "engine/content/Content.h"

namespace engine {

float Material::GetFloat(std::string_view name) const {
  const auto found = floats_.find(name);
  return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view name, float value) {
  // emissionForce() returns this copy without a lookup; a write to floats_ that skipped it would
  // leave drawing with the old value.
  if (name == EMISSION_FORCE) emissionForce_ = value;
  // Looking up by view first means that only a new name costs a std::string.
  const auto found = floats_.find(name);
  if (found == floats_.end()) {
    floats_.emplace(std::string(name), value);
  } else {
    found->second = value;
  }
}

bool Material::HasProperty(std::string_view name) const {
  return floats_.contains(name);
}

namespace {

using FloatProperties = std::map<std::string, float, std::less<>>;

}  // namespace

template <>
struct FieldCodec<FloatProperties> {
  static void Read(const nlohmann::json& json, FloatProperties& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_object()) context.Fail(field, "expected an object of named numbers");
    value.clear();
    for (const auto& [name, number] : json.items()) {
      // The failure names the entry as well: for the field "floats" it reads like
      // "floats._EmissionForce".
      if (!number.is_number()) context.Fail(std::string(field) + "." + name, "expected a number");
      value[name] = number.get<float>();
    }
  }
};

namespace {

// The defaults equal those of Material itself.
struct MaterialFields {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  MaterialTexture texture = MaterialTexture::None;
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  FloatProperties floats;
  template <class V>
  void VisitFields(V& visit) {
    visit("color", color);
    visit("texture", texture);
    visit("textureOffset", textureOffset);
    visit("textureScale", textureScale);
    visit("floats", floats);
  }
};

MaterialPtr Build(const nlohmann::json& json, const FieldContext& context, std::string_view field) {
  if (!json.is_object()) context.Fail(field, "expected a material object or a material name");
  const FieldContext nested = context.Nested(field);
  MaterialFields fields;
  FieldReader reader(json, nested);
  reader.Read(fields);
  reader.CheckAllUsed();
  auto material = std::make_shared<Material>(fields.color);
  material->texture = fields.texture;
  material->mainTextureOffset = fields.textureOffset;
  material->mainTextureScale = fields.textureScale;
  for (const auto& [name, value] : fields.floats) material->SetFloat(name, value);
  return material;
}

// Materials by file, shared within a world while anything uses them.
std::map<std::string, std::weak_ptr<Material>, std::less<>>& Loaded() {
  static WorldLocal<std::map<std::string, std::weak_ptr<Material>, std::less<>>> loaded;
  return *loaded;
}

}  // namespace

MaterialPtr ReadMaterial(const nlohmann::json& json, const FieldContext& context,
                         std::string_view field) {
  if (!json.is_string()) return Build(json, context, field);
  const std::string name = json.get<std::string>();
  Content* content = context.content();
  if (!content) context.Fail(field, "cannot load materials here");
  const std::string file = "materials/" + name + ".json";
  // The root is part of the key, so equal names under two content roots stay apart.
  const std::string key = content->root() + "/" + file;
  // For a new key operator[] adds an empty pointer. Empty and expired ones both lock to null and
  // fall through to loading.
  if (MaterialPtr shared = Loaded()[key].lock()) return shared;
  nlohmann::json description;
  try {
    description = content->ReadJson(file);
  } catch (const ContentError& error) {
    context.Fail(field, std::string("names a material that cannot be loaded: ") + error.what());
  }
  const FieldContext fileContext(file, "", "Material", content, nullptr);
  MaterialPtr material = Build(description, fileContext, name);
  material->SetName(name);
  // Stored only once built, so a load that throws leaves an empty entry and the next request reads
  // the file again.
  Loaded()[key] = material;
  return material;
}

}  // namespace engine
