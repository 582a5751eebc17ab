#pragma once
// A prefab: a parsed object description from content, shared by every copy made of it.

#include <memory>
#include <string>

namespace engine {

struct ObjectDescription;

class Prefab {
 public:
  Prefab() = default;
  Prefab(std::shared_ptr<const ObjectDescription> description, std::string source)
      : description_(std::move(description)), source_(std::move(source)) {}

  explicit operator bool() const { return description_ != nullptr; }
  const ObjectDescription* description() const { return description_.get(); }
  // The file it came from, for error messages.
  const std::string& source() const { return source_; }
  const std::string& name() const;

  friend bool operator==(const Prefab& a, const Prefab& b) {
    return a.description_ == b.description_;
  }

 private:
  std::shared_ptr<const ObjectDescription> description_;
  std::string source_;
};

}  // namespace engine
