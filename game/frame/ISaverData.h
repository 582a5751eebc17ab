#pragma once
// A store for one record of type T.

#include <optional>

namespace game {

template <class T>
class ISaverData {
 public:
  virtual ~ISaverData() = default;

  virtual void Save(const T& data) = 0;
  // Nothing when no record is stored or the stored one cannot be read as a T.
  virtual std::optional<T> Load() = 0;
  virtual void Clear() = 0;
};

}  // namespace game
