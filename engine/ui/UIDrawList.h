#pragma once
// What the interface looks like this frame, back to front, in canvas units: the input of the
// platform's interface drawing, and readable by tests without a window.

#include <string>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

class World;

struct UIShapeCommand {
  UIRect rect;
  Color color;
  std::string sprite;
  UIImage::Type type = UIImage::Type::Simple;
  UIImage::FillMethod fillMethod = UIImage::FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
};

struct UITextCommand {
  UIRect rect;
  std::vector<TextRun> runs;
  float fontSize = 48.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool shadow = false;
};

// A shape or a text, as `kind` says. Both parts are kept, so that a place in the list that held a
// text and holds a shape now (the screen changed) still has the text's buffers when it is a text
// again.
struct UIDrawCommand {
  enum class Kind { Shape, Text };
  Kind kind = Kind::Shape;
  UIShapeCommand shape;
  UITextCommand text;
};

class UIDrawList {
 public:
  // Replaces the list with the widgets of `world` as they are now.
  void Gather(const World& world);
  std::span<const UIDrawCommand> commands() const { return {commands_.data(), count_}; }

 private:
  // The next command, reusing what an earlier frame left in its place.
  UIDrawCommand& Next();
  void MakeRoom(size_t graphics);

  // The first count_ are this frame's; the rest keep their buffers. There are places for every
  // graphic the world holds, shown or not, so that a screen opening in play allocates nothing.
  std::vector<UIDrawCommand> commands_;
  std::vector<UIGraphic*> graphics_;
  std::vector<UIRect> rects_;  // where each of graphics_ is
  size_t count_ = 0;
};

}  // namespace engine
