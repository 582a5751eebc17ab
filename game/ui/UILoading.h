#pragma once
// The second half of the start-up scene's loading bar: it follows the game scene's load
// (LoadingScene::ProgressLoadingE), from the middle to the end. The first half is the wait's
// (BufferSceneLoading).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"

namespace game {

class UILoading : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::UIImage> _progressBar;
    template <class V>
    void VisitFields(V& visit) {
      visit("_progressBar", _progressBar);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  void SetFields(Fields fields) { _fields = std::move(fields); }

 protected:
  void Start() override;

 private:
  Fields _fields;
  engine::Subscription _onProgress;  // dropped with the component
};

}  // namespace game
