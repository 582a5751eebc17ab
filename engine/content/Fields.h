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

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/ContentError.h"
#include "engine/content/FieldDecodeCache.h"
#include "engine/content/FieldsFwd.h"
#include "engine/content/Prefab.h"

namespace engine {

class Content;

struct PendingReference;

// Where an object lies in a tree being built: its name below its parent's place (none at a
// root). The path ("Root/Child") is spelled out only for a message: every object of every copy
// of a template has a place, and nearly none a fault.
struct ObjectPlace {
  const ObjectPlace* parent;
  std::string_view name;
  std::string Path() const;
};

// Where a field is being read: for messages and for references resolved after building. The
// names are viewed, not copied (every component of every copy of a template has a context): the
// file, object place and component names must outlive the context and its copies in pending
// references, as the builder's file name, its object places and a description's types do.
class FieldContext {
 public:
  FieldContext(std::string_view file, ObjectPlace object, std::string_view component,
               Content* content, std::vector<PendingReference>* pendingReferences)
      : file_(file),
        object_(object),
        component_(component),
        content_(content),
        pendingReferences_(pendingReferences) {}

  // For an object named by its whole path.
  FieldContext(std::string_view file, std::string_view objectPath, std::string_view component,
               Content* content, std::vector<PendingReference>* pendingReferences)
      : FieldContext(file, ObjectPlace{nullptr, objectPath}, component, content, pendingReferences) {}

  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
  Content* content() const { return content_; }
  // `assign(value, target, reference)` receives the object at `path` once the whole tree exists;
  // a path that names no object is an error.
  using Assign = void (*)(void* value, GameObject* target, const PendingReference& reference);
  void DeferReference(std::string_view field, const std::string& path, void* value,
                      Assign assign) const;
  // The context of the fields of a nested struct: messages name "outer.inner".
  FieldContext Nested(std::string_view field) const;
  const std::string& fieldPrefix() const { return fieldPrefix_; }
  FieldContext WithFieldPrefix(std::string prefix) const {
    FieldContext context = *this;
    context.fieldPrefix_ = std::move(prefix);
    return context;
  }
  // The references deferred so far (none where references cannot be made).
  size_t deferredCount() const;
  const PendingReference& deferred(size_t index) const;

 private:
  std::string fieldPrefix_;
  std::string_view file_;
  ObjectPlace object_;
  std::string_view component_;
  Content* content_;
  std::vector<PendingReference>* pendingReferences_;
};

struct PendingReference {
  FieldContext context;
  std::string field;
  std::string path;
  void* value;  // the field, which its component keeps in place until the references are resolved
  FieldContext::Assign assign;

  // Sets the field to the object found at `path` (or its component); throws ContentError when
  // the object lacks the component the field refers to.
  void Assign(GameObject* target) const { assign(value, target, *this); }
};

inline size_t FieldContext::deferredCount() const {
  return pendingReferences_ ? pendingReferences_->size() : 0;
}
inline const PendingReference& FieldContext::deferred(size_t index) const {
  return (*pendingReferences_)[index];
}

template <class T, class = void>
struct FieldCodec;

template <class T, class = void>
struct HasVisitFields : std::false_type {};
template <class T>
struct HasVisitFields<T, std::void_t<decltype(std::declval<T&>().VisitFields(
                             std::declval<class FieldReader&>()))>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The address of every reference field of a struct, in the order its field list gives them,
// lists and nested structs included: how a copy of decoded fields finds its references again.
class ReferenceLocator {
 public:
  template <class T>
  void operator()(std::string_view, T& value) {
    Visit(value);
  }

  std::vector<void*> addresses;

 private:
  template <class T>
  void Visit(T& value) {
    if constexpr (IsRef<T>::value) {
      addresses.push_back(&value);
    } else if constexpr (IsVector<T>::value) {
      if constexpr (!std::is_same_v<typename T::value_type, bool>) {
        for (auto& element : value) Visit(element);
      }
    } else if constexpr (requires { value.VisitFields(*this); }) {
      value.VisitFields(*this);
    }
  }
};

class FieldReader {
 public:
  // With a cache, the fields of the same description are decoded once: each later reader of
  // them copies the decoded struct and defers its references again.
  FieldReader(const nlohmann::json& fields, const FieldContext& context,
              FieldDecodeCache* cache = nullptr)
      : fields_(fields), context_(context), cache_(cache) {
    if (!fields_.is_object()) context_.Fail("fields", "expected an object of fields");
  }

  template <class S>
  void Read(S& fields) {
    const size_t ordinal = readCount_++;
    if constexpr (std::is_copy_constructible_v<S> && std::is_copy_assignable_v<S>) {
      if (cache_) {
        if (ordinal < cache_->entries.size()) {
          const FieldDecodeCache::Entry& entry = cache_->entries[ordinal];
          if (entry.type == std::type_index(typeid(S)) && entry.decoded) {
            Replay(entry, fields);
            return;
          }
        } else if (ordinal == cache_->entries.size()) {
          DecodeAndKeep(fields);
          return;
        }
      }
    }
    fields.VisitFields(*this);
  }

  template <class T>
  void operator()(std::string_view name, T& value) {
    // Content sets a few of a component's many fields: once all it gives are read, the names
    // that follow cannot be among them (a field list names each field once).
    if (usedCount_ == fields_.size()) return;
    const auto found = fields_.find(name);
    if (found == fields_.end()) return;
    MarkUsed(&*found);
    FieldCodec<T>::Read(*found, value, context_, name);
  }

  // Every field given must have been read by the component.
  void CheckAllUsed() const {
    if (usedCount_ == fields_.size()) return;
    for (const auto& [key, value] : fields_.items()) {
      if (!IsUsed(&value)) context_.Fail(key, "is not a field of this component");
    }
  }

  const FieldContext& context() const { return context_; }

 private:
  template <class S>
  void DecodeAndKeep(S& fields) {
    const size_t usedBefore = usedCount_;
    const size_t deferredBefore = context_.deferredCount();
    fields.VisitFields(*this);
    FieldDecodeCache::Entry entry{std::type_index(typeid(S)), nullptr, {}, {}, 0};
    for (size_t i = usedBefore; i < usedCount_; ++i) {
      entry.used.push_back(i < USED_INLINE ? usedInline_[i] : usedBeyond_[i - USED_INLINE]);
    }
    ReferenceLocator located;
    if (context_.deferredCount() > deferredBefore) fields.VisitFields(located);
    for (size_t i = deferredBefore; i < context_.deferredCount(); ++i) {
      const PendingReference& reference = context_.deferred(i);
      const auto found =
          std::find(located.addresses.begin(), located.addresses.end(), reference.value);
      // A reference held where the locator does not look is read again by every copy.
      if (found == located.addresses.end()) {
        cache_->entries.push_back(std::move(entry));
        return;
      }
      entry.references.push_back({reference.context.fieldPrefix(), reference.field,
                                  reference.path,
                                  static_cast<size_t>(found - located.addresses.begin()),
                                  reference.assign});
    }
    entry.referenceFields = located.addresses.size();
    // The decoded values before any reference is resolved: each copy resolves its own.
    entry.decoded = std::make_shared<const S>(fields);
    cache_->entries.push_back(std::move(entry));
  }

  template <class S>
  void Replay(const FieldDecodeCache::Entry& entry, S& fields) {
    fields = *static_cast<const S*>(entry.decoded.get());
    // The reader stands where the first copy's stood, so these are not marked yet.
    for (const nlohmann::json* used : entry.used) MarkFirstUse(used);
    if (entry.references.empty()) return;
    ReferenceLocator located;
    located.addresses.reserve(entry.referenceFields);
    fields.VisitFields(located);
    for (const FieldDecodeCache::Reference& reference : entry.references) {
      void* value = located.addresses[reference.index];
      if (reference.fieldPrefix == context_.fieldPrefix()) {
        context_.DeferReference(reference.field, reference.path, value, reference.assign);
      } else {
        context_.WithFieldPrefix(reference.fieldPrefix)
            .DeferReference(reference.field, reference.path, value, reference.assign);
      }
    }
  }

  // Fields read are kept by the address of their value, which is unique in the object: every
  // copy of a template reads its fields again, so this bookkeeping is made to allocate nothing
  // for a component of up to USED_INLINE fields.
  static constexpr size_t USED_INLINE = 24;
  bool IsUsed(const nlohmann::json* value) const {
    const size_t inline_ = std::min(usedCount_, USED_INLINE);
    if (std::find(usedInline_.begin(), usedInline_.begin() + inline_, value) !=
        usedInline_.begin() + inline_) {
      return true;
    }
    return std::find(usedBeyond_.begin(), usedBeyond_.end(), value) != usedBeyond_.end();
  }
  void MarkUsed(const nlohmann::json* value) {
    if (IsUsed(value)) return;  // a field read twice counts once
    MarkFirstUse(value);
  }
  void MarkFirstUse(const nlohmann::json* value) {
    if (usedCount_ < USED_INLINE) {
      usedInline_[usedCount_] = value;
    } else {
      usedBeyond_.push_back(value);
    }
    ++usedCount_;
  }

  const nlohmann::json& fields_;
  const FieldContext& context_;
  std::array<const nlohmann::json*, USED_INLINE> usedInline_;
  size_t usedCount_ = 0;
  std::vector<const nlohmann::json*> usedBeyond_;
  FieldDecodeCache* cache_;
  size_t readCount_ = 0;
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

// A number the field's type holds: finite and within its range (a float field would turn 1e39
// into infinity).
template <class T>
T ReadFiniteNumber(const nlohmann::json& json, const FieldContext& context, std::string_view field) {
  if (!json.is_number()) context.Fail(field, "expected a number");
  const double number = json.get<double>();
  if (!std::isfinite(number) || number > static_cast<double>(std::numeric_limits<T>::max()) ||
      number < static_cast<double>(std::numeric_limits<T>::lowest())) {
    context.Fail(field, std::is_same_v<T, float>
                            ? "is out of range: a finite number within ±3.4e38 expected"
                            : "is out of range: a finite number expected");
  }
  return static_cast<T>(number);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& json, T& value, const FieldContext& context,
                   std::string_view field) {
    value = ReadFiniteNumber<T>(json, context, field);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& json, std::string& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_string()) context.Fail(field, "expected a text");
    value = json.get_ref<const std::string&>();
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
      value[i] = ReadFiniteNumber<float>(json[static_cast<size_t>(i)], context, field);
    }
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& json, E& value, const FieldContext& context,
                   std::string_view field) {
    if (!json.is_string()) context.Fail(field, "expected the name of a member");
    const std::string& name = json.get_ref<const std::string&>();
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
    // Each element is named "field[i]" for its messages, in a buffer of the stack where it fits:
    // the lists of every copy of a template are read again.
    char name[96];
    for (size_t i = 0; i < json.size(); ++i) {
      if (field.size() + 24 < sizeof name) {
        std::copy(field.begin(), field.end(), name);
        char* end = name + field.size();
        *end++ = '[';
        end = std::to_chars(end, name + sizeof name, i).ptr;
        *end++ = ']';
        FieldCodec<T>::Read(json[i], value[i], context, std::string_view(name, end - name));
      } else {
        FieldCodec<T>::Read(json[i], value[i], context,
                            std::string(field) + "[" + std::to_string(i) + "]");
      }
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
    context.DeferReference(field, json.get_ref<const std::string&>(), &value,
                           [](void* value, GameObject* target, const PendingReference&) {
                             *static_cast<Ref<GameObject>*>(value) = Ref<GameObject>(target);
                           });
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
    context.DeferReference(
        field, json.get_ref<const std::string&>(), &value,
        [](void* value, GameObject* target, const PendingReference& reference) {
          T* component = target->GetComponent<T>();
          if (!component) {
            reference.context.Fail(reference.field,
                                   "object \"" + reference.path + "\" has no such component");
          }
          *static_cast<Ref<T>*>(value) = Ref<T>(component);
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
