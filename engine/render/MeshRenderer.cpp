/*
 * Moves a renderer between a shared material and its own copy, made when material() first needs
 * one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/render/MaterialFields.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  _fields._material = std::move(material);
  // Makes the next material() copy again instead of changing the new material for all its users.
  _ownCopy = false;
}

Material& MeshRenderer::material() {
  if (!_ownCopy) {
    _fields._material = _fields._material ? std::make_shared<Material>(*_fields._material)
                                          : std::make_shared<Material>();
    // The copy may now differ from the content file, so it gives up the name.
    _fields._material->SetName("");
    _ownCopy = true;
  }
  return *_fields._material;
}

const Material& MeshRenderer::PlainWhite() {
  static const Material WHITE;
  return WHITE;
}

void MeshRenderer::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
