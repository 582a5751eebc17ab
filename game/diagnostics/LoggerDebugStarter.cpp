#include "game/diagnostics/LoggerDebugStarter.h"

#include "engine/content/Fields.h"
#include "game/diagnostics/LoggerFile.h"
#include "game/frame/DebugTools.h"

namespace game {

void LoggerDebugStarter::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void LoggerDebugStarter::InitializationSingleton() {
  // --log-file may have started it already; a second start would only warn.
  if (_fields.startFileLogger && DebugTools::Enabled() && !LoggerFile::Logger::IsInit()) {
    LoggerFile::Logger::Initialization();
  }
}

}  // namespace game
