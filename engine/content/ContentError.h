#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A fault in content files: the message names the file, the object and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
