/*
 * Holds the singleton template's work that needs no knowledge of T beyond its type_info: naming
 * the type, logging a late scene instance and reading the two shared fields from content.
 */
#include "game/frame/Singleton.h"

#include "engine/Log.h"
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
  // __cxa_demangle allocates its result with malloc, so free must release it; on failure the
  // mangled name is returned instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void ReportSceneInstanceAfterDefault(const std::type_info& type) {
  engine::Debug::LogError("Singleton, " + FullTypeName(type) +
                          ": the scene's instance came after a default one was made on first "
                          "use; the default stays and the scene's is destroyed");
}

void ReadSingletonFields(engine::FieldReader& reader, bool& dontDestroyOnLoad,
                         bool& destoroyCloneObj) {
  // Starts from the caller's current values, so a field the reader leaves untouched keeps what it
  // had.
  SingletonFields fields{dontDestroyOnLoad, destoroyCloneObj};
  reader.Read(fields);
  dontDestroyOnLoad = fields._dontDestroyOnLoad;
  destoroyCloneObj = fields._destoroyCloneObj;
}

}  // namespace game
