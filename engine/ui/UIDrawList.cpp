/*
 * Turns the graphics showing in a world into draw commands, back to front. Gather makes room, has
 * Canvas fill graphics_ and rects_ in step, then copies each graphic worth drawing into a slot
 * from Next. Slots are overwritten in place and count_ ends the frame's part, so their buffers
 * survive between frames.
 */
#include "engine/ui/UIDrawList.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"

namespace engine {
namespace {

Color TintedColor(const UIGraphic& graphic) {
  Color color = graphic.color();
  // Only a button on the graphic's own object tints it, not one on a parent. Channels multiply:
  // alpha 0.8 under a tint of 0.5 gives 0.4.
  if (const auto* button = graphic.gameObject().CachedComponent<UIButton>()) {
    const Color tint = button->Tint();
    color = Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
  }
  return color;
}

}  // namespace

// The slot still holds an earlier frame's values, so the caller must set every field its kind
// uses. Growing commands_ can move the slots, so don't keep the reference past the next call.
UIDrawCommand& UIDrawList::Next() {
  if (count_ == commands_.size()) commands_.emplace_back();
  return commands_[count_++];
}

void UIDrawList::MakeRoom(size_t graphics) {
  // Room for a text of a few colours in every place, and in its first colour for a sentence: a
  // place may take a longer text than it ever held when a screen opens in play (a perk card's
  // line, where a number stood the frame before).
  constexpr size_t RUNS_ROOM = 4;
  constexpr size_t TEXT_ROOM = 64;
  if (commands_.size() >= graphics) return;
  commands_.reserve(graphics);
  while (commands_.size() < graphics) {
    std::vector<TextRun>& runs = commands_.emplace_back().text.runs;
    runs.reserve(RUNS_ROOM);
    runs.emplace_back().text.reserve(TEXT_ROOM);
  }
}

void UIDrawList::Gather(const World& world) {
  count_ = 0;
  MakeRoom(world.CountMadeOfType<UIGraphic>());
  graphics_.clear();
  rects_.clear();
  Canvas::CollectGraphics(world, graphics_, &rects_);
  for (size_t i = 0; i < graphics_.size(); ++i) {
    const UIGraphic* graphic = graphics_[i];
    const Color color = TintedColor(*graphic);
    // Skipping comes before Next, so no slot is spent. If graphic 0 is skipped, graphic 1 fills
    // commands_[0] but still reads rects_[1].
    if (color.a <= 0.0f) continue;
    if (graphic->kind() == UIGraphic::Kind::Image) {
      const auto* image = static_cast<const UIImage*>(graphic);
      if (image->type() == UIImage::Type::Filled && image->fillAmount() <= 0.0f) continue;
      UIDrawCommand& slot = Next();
      slot.kind = UIDrawCommand::Kind::Shape;
      UIShapeCommand& command = slot.shape;
      command.rect = rects_[i];
      command.color = color;
      command.sprite.assign(image->sprite());
      command.type = image->type();
      command.fillMethod = image->fillMethod();
      command.fillOrigin = image->fillOrigin();
      command.fillAmount = image->fillAmount();
      command.fillClockwise = image->fillClockwise();
    } else {
      const auto* text = static_cast<const UIText*>(graphic);
      if (text->text().empty()) continue;
      UIDrawCommand& slot = Next();
      slot.kind = UIDrawCommand::Kind::Text;
      UITextCommand& command = slot.text;
      command.rect = rects_[i];
      command.fontSize = text->fontSize();
      command.alignment = text->alignment();
      command.wrap = text->wrap();
      command.shadow = text->shadow();
      if (text->richText()) {
        // Text made only of tags gets this far and leaves a command with no runs.
        ParseRichTextInto(text->text(), color, command.runs);
      } else {
        // Drops extra runs from an earlier rich text while keeping the first run's buffer.
        command.runs.resize(1);
        command.runs[0].text.assign(text->text());
        command.runs[0].color = color;
      }
    }
  }
}

}  // namespace engine
