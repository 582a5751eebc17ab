#pragma once
// The one place content starts diagnostics from: with `startFileLogger` set and the development
// tools on (--debug), it starts the file logger as the scene comes up. A player's run starts
// nothing.

#include "engine/content/FieldsFwd.h"
#include "game/frame/Singleton.h"

namespace game {

class LoggerDebugStarter : public Singleton<LoggerDebugStarter> {
 public:
  struct Fields {
    bool startFileLogger = false;
    template <class V>
    void VisitFields(V& visit) {
      visit("startFileLogger", startFileLogger);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void InitializationSingleton() override;

 private:
  Fields _fields;
};

}  // namespace game
