#pragma once
// What reading a component description's fields gave the first time, so that every later copy
// of the same description takes the decoded values instead of reading the JSON again: a pool
// fills hundreds of copies of one prefab. Kept beside the description it was read from; a copy
// of the description starts empty, since its fields may then be changed.

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
struct PendingReference;

class FieldDecodeCache {
 public:
  // A reference field read inside the decoded struct, to defer again in each copy.
  struct Reference {
    std::string fieldPrefix;  // of a nested struct's context: "outer."
    std::string field;
    std::string path;
    size_t index;  // among the struct's reference fields, in the order they are listed
    void (*assign)(void* value, GameObject* target, const PendingReference& reference);
  };
  // One struct read by one component (a component may read a base's struct, then its own).
  struct Entry {
    std::type_index type;
    // An S as read from the defaults; none where a reference could not be found again.
    std::shared_ptr<const void> decoded;
    std::vector<const nlohmann::json*> used;
    std::vector<Reference> references;
    size_t referenceFields;  // in the struct, deferred or not
  };

  FieldDecodeCache() = default;
  FieldDecodeCache(const FieldDecodeCache&) {}
  FieldDecodeCache& operator=(const FieldDecodeCache&) {
    entries.clear();
    return *this;
  }
  FieldDecodeCache(FieldDecodeCache&&) = default;
  FieldDecodeCache& operator=(FieldDecodeCache&&) = default;

  // In the order the component reads them.
  std::vector<Entry> entries;
};

}  // namespace engine
