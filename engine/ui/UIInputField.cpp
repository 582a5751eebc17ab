/*
 * Turns each frame's typing into an edited text and reports the change. ProcessTyping passes one
 * UTF-8 character at a time through the limit and Accepts, then hands the result to SetText, which
 * stores it, redraws and calls the value-changed listeners. Focus is not stored here: isFocused
 * asks EventSystem whether this is its focused field. Refresh also runs from LateUpdate, which is
 * what makes the caret blink.
 */
#include "engine/ui/UIInputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte, so
// that damaged text still advances).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) {
    ++count;
  }
  return count;
}

// Continuation bytes (10xxxxxx) go first, then the lead byte: for "é", C3 A9, the loop drops A9
// and the last line C3.
void RemoveLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
    text.pop_back();
  }
  if (!text.empty()) text.pop_back();
}

}  // namespace

void UIInputField::SetText(std::string text) {
  // An unchanged text stops here, so a listener that sets the same text again does not start
  // another round.
  if (text == _fields._text) return;
  _fields._text = std::move(text);
  Refresh();
  _onValueChanged.Invoke(_fields._text);
}

bool UIInputField::isFocused() const {
  return EventSystem::focusedInputField() == this;
}

void UIInputField::ActivateInputField() {
  if (!_fields._interactable || !isActiveAndEnabled() || isFocused()) return;
  EventSystem::Focus(this);
}

void UIInputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Focus goes before the listeners run: Refresh then draws no caret, and a listener that calls
  // this method again returns at once.
  EventSystem::Unfocus();
  Refresh();
  _onEndEdit.Invoke(_fields._text);
}

void UIInputField::OnDisable() {
  if (isFocused()) EventSystem::Unfocus();
}

bool UIInputField::Accepts(std::string_view text, std::string_view character) const {
  const auto first = static_cast<unsigned char>(character.front());
  if (_fields._contentType == ContentType::Standard) return first >= 0x20 && first != 0x7F;
  if (first >= '0' && first <= '9') return true;
  if (first == '-') return text.empty();
  if (_fields._contentType == ContentType::DecimalNumber && (first == '.' || first == ',')) {
    // With "1.5" typed so far, a further "." or "," is refused.
    return text.find_first_of(".,") == std::string_view::npos;
  }
  return false;
}

void UIInputField::ProcessTyping(std::string_view typed, bool backspace, bool submit) {
  if (!isFocused()) return;
  // Edits a copy, so a frame with several characters calls the value-changed listeners at most
  // once.
  std::string edited = _fields._text;
  for (size_t i = 0; i < typed.size();) {
    const size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
    const std::string_view character = typed.substr(i, length);
    i += length;
    // Counted in characters, not bytes, and again for each one, so a long paste is cut at the
    // limit.
    const bool full = _fields._characterLimit > 0 &&
                      CharacterCount(edited) >= static_cast<size_t>(_fields._characterLimit);
    if (!full && Accepts(edited, character)) edited += character;
  }
  if (backspace) RemoveLastCharacter(edited);
  SetText(std::move(edited));
  // Runs after SetText, so the end-of-edit listeners get this frame's typing too.
  if (submit) DeactivateInputField();
}

void UIInputField::Refresh() {
  const bool empty = _fields._text.empty();
  if (UIText* placeholder = _fields._placeholder.Get()) placeholder->SetEnabled(empty);
  UIText* shown = _fields._textComponent.Get();
  if (!shown) return;
  // Typed text is shown as it is: markup typed by the player must not colour it.
  shown->SetRichText(false);
  // The caret shows for the first half of each second and is added only to the shown text, never
  // to the stored one.
  const bool caretOn = isFocused() && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
  shown->SetText(caretOn ? _fields._text + "|" : _fields._text);
}

void UIInputField::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
