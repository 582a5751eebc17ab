#pragma once
// Draws one of the procedural meshes at its object's transform in a material. Models are trees
// of objects, each with its own MeshRenderer and local transform.
//
// The material is shared (sharedMaterial: changing it changes every renderer that uses it) until
// material() is called, which gives this renderer its own copy from then on: a block fading with
// damage changes only itself.

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  struct Fields {
    PrimitiveMesh _mesh = PrimitiveMesh::Box;
    MaterialPtr _material;
    template <class V>
    void VisitFields(V& visit) {
      visit("_mesh", _mesh);
      visit("_material", _material);
    }
  };

  void LoadFields(FieldReader& reader) override;

  PrimitiveMesh mesh() const { return _fields._mesh; }
  void SetMesh(PrimitiveMesh mesh) { _fields._mesh = mesh; }

  const MaterialPtr& sharedMaterial() const { return _fields._material; }
  // Also drops this renderer's own copy.
  void SetSharedMaterial(MaterialPtr material);
  Material& material();

  // The material this renderer draws with (a plain white one when it has none).
  const Material& drawnMaterial() const {
    return _fields._material ? *_fields._material : PlainWhite();
  }

 private:
  static const Material& PlainWhite();

  Fields _fields;
  bool _ownCopy = false;  // _material is this renderer's own
};

}  // namespace engine
