#pragma once
// Editor fields: each component keeps its content-settable values in one plain struct with the
// code defaults, and lists them once:
//
//   struct Fields {
//     float _speed = 30.0f;
//     Ref<GameObject> _target;
//     template <class V> void VisitFields(V& visit) { visit("_speed", _speed); visit("_target", _target); }
//   };
//   void LoadFields(FieldReader& reader) override;  // the header includes only FieldsFwd.h
//
// and in the component's .cpp, the one place that includes this header and the companion
// headers of the value types it reads (engine/ColorFields.h and the like):
//
//   void Mover::LoadFields(FieldReader& reader) { reader.Read(_fields); }
//
// A field missing from content keeps its default; an unknown field or a value of the wrong type
// is a ContentError naming the file, the object, the component and the field.
//
// Value types are read by FieldCodec<T>; other headers add codecs for their own types.

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/ContentError.h"
#include "engine/content/FieldsFwd.h"
#include "engine/content/Prefab.h"

namespace engine {

class Content;

struct PendingReference;

// Where a field is being read: for messages and for references resolved after building.
class FieldContext {
 public:
  FieldContext(std::string file, std::string objectPath, std::string component, Content* content,
               std::vector<PendingReference>* pendingReferences)
      : file_(std::move(file)),
        objectPath_(std::move(objectPath)),
        component_(std::move(component)),
        content_(content),
        pendingReferences_(pendingReferences) {}

  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
  Content* content() const { return content_; }
  // `assign` receives the object at `path` once the whole tree exists; a path that names no
  // object is an error.
  void DeferReference(std::string_view field, const std::string& path,
                      std::function<void(GameObject*)> assign) const;
  // The context of the fields of a nested struct: messages name "outer.inner".
  FieldContext Nested(std::string_view field) const;

 private:
  std::string fieldPrefix_;
  std::string file_;
  std::string objectPath_;
  std::string component_;
  Content* content_;
  std::vector<PendingReference>* pendingReferences_;
};

struct PendingReference {
  FieldContext context;
  std::string field;
  std::string path;
  std::function<void(GameObject*)> assign;
};

template <class T, class = void>
struct FieldCodec;

template <class T, class = void>
struct HasVisitFields : std::false_type {};
template <class T>
struct HasVisitFields<T, std::void_t<decltype(std::declval<T&>().VisitFields(
                             std::declval<class FieldReader&>()))>> : std::true_type {};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, const FieldContext& context)
      : fields_(fields), context_(context) {
    if (!fields_.is_object()) context_.Fail("fields", "expected an object of fields");
  }

  template <class S>
  void Read(S& fields) {
    fields.VisitFields(*this);
  }

  template <class T>
  void operator()(std::string_view name, T& value) {
    const auto found = fields_.find(std::string(name));
    if (found == fields_.end()) return;
    used_.insert(std::string(name));
    FieldCodec<T>::Read(*found, value, context_, name);
  }

  // Every field given must have been read by the component.
  void CheckAllUsed() const {
    for (const auto& [key, value] : fields_.items()) {
      if (!used_.contains(key)) context_.Fail(key, "is not a field of this component");
    }
  }

  const FieldContext& context() const { return context_; }

 private:
  const nlohmann::json& fields_;
  const FieldContext& context_;
  std::set<std::string> used_;
};

// [SECTION] Codecs of the common value types

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& json, bool& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_boolean()) context.Fail(field, "expected true or false");
    value = json.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& json, T& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_number_integer()) context.Fail(field, "expected a whole number");
    if constexpr (std::is_signed_v<T>) {
      const auto number = json.get<int64_t>();
      if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
        context.Fail(field, "is out of range");
      }
      value = static_cast<T>(number);
    } else {
      if (json.is_number_unsigned() == false && json.get<int64_t>() < 0) {
        context.Fail(field, "must not be negative");
      }
      const auto number = json.get<uint64_t>();
      if (number > std::numeric_limits<T>::max()) context.Fail(field, "is out of range");
      value = static_cast<T>(number);
    }
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& json, T& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_number()) context.Fail(field, "expected a number");
    value = json.get<T>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& json, std::string& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_string()) context.Fail(field, "expected a text");
    value = json.get<std::string>();
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static void Read(const nlohmann::json& json, glm::vec<N, float, glm::defaultp>& value,
                   const FieldContext& context, std::string_view field) {
    if (!json.is_array() || json.size() != N) {
      context.Fail(field, "expected an array of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
      if (!json[static_cast<size_t>(i)].is_number()) {
        context.Fail(field, "expected an array of numbers");
      }
      value[i] = json[static_cast<size_t>(i)].get<float>();
    }
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& json, E& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_string()) context.Fail(field, "expected the name of a member");
    const std::string name = json.get<std::string>();
    for (const auto& [member, memberName] : EnumNames<E>::VALUES) {
      if (name == memberName) {
        value = member;
        return;
      }
    }
    context.Fail(field, "has no member named \"" + name + "\"");
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& json, std::vector<T>& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_array()) context.Fail(field, "expected an array");
    value.clear();
    value.resize(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      FieldCodec<T>::Read(json[i], value[i], context,
                          std::string(field) + "[" + std::to_string(i) + "]");
    }
  }
};

// Nested plain structs that list their own fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasVisitFields<T>::value>> {
  static void Read(const nlohmann::json& json, T& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_object()) context.Fail(field, "expected an object");
    const FieldContext nested = context.Nested(field);
    FieldReader reader(json, nested);
    reader.Read(value);
    reader.CheckAllUsed();
  }
};

// A reference to an object of the same scene or prefab by its path ("Player/Muzzle"; in a
// prefab "" is the prefab's root). Resolved once the whole tree is built.
template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const nlohmann::json& json, Ref<GameObject>& value,
                   const FieldContext& context, std::string_view field) {
    if (json.is_null()) {
      value.Reset();
      return;
    }
    if (!json.is_string()) context.Fail(field, "expected the path of an object");
    context.DeferReference(field, json.get<std::string>(),
                           [&value](GameObject* target) { value = Ref<GameObject>(target); });
  }
};

// A reference to a component: the first of type T on the object at the path.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<class Component, T>>> {
  static void Read(const nlohmann::json& json, Ref<T>& value, const FieldContext& context,
                   std::string_view field) {
    if (json.is_null()) {
      value.Reset();
      return;
    }
    if (!json.is_string()) context.Fail(field, "expected the path of an object");
    const std::string path = json.get<std::string>();
    const std::string fieldName(field);
    context.DeferReference(field, path, [&value, context, fieldName, path](GameObject* target) {
      T* component = target->GetComponent<T>();
      if (!component) context.Fail(fieldName, "object \"" + path + "\" has no such component");
      value = Ref<T>(component);
    });
  }
};

// A prefab by name: content/prefabs/<name>.json.
template <>
struct FieldCodec<Prefab> {
  static void Read(const nlohmann::json& json, Prefab& value, const FieldContext& context,
                   std::string_view field);
};

}  // namespace engine
