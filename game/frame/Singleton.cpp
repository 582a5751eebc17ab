/*
 * Does the singleton work that needs no knowledge of the concrete class: making a type's name
 * readable and passing two flags through the content reader.
 */
#include "game/frame/Singleton.h"

#include "engine/content/Fields.h"

namespace game {
namespace {

struct SingletonFields {
  bool _dontDestroyOnLoad = true;
  bool _destoroyCloneObj = false;
  template <class V>
  void VisitFields(V& visit) {
    visit("_dontDestroyOnLoad", _dontDestroyOnLoad);
    visit("_destoroyCloneObj", _destoroyCloneObj);
  }
};

}  // namespace

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it, not delete.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // A name that cannot be demangled is returned in its raw form.
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void ReadSingletonFields(engine::FieldReader& reader, bool& dontDestroyOnLoad,
                         bool& destoroyCloneObj) {
  // Starts from the caller's values, so a flag the reader leaves alone goes back unchanged.
  SingletonFields fields{dontDestroyOnLoad, destoroyCloneObj};
  reader.Read(fields);
  dontDestroyOnLoad = fields._dontDestroyOnLoad;
  destoroyCloneObj = fields._destoroyCloneObj;
}

}  // namespace game
