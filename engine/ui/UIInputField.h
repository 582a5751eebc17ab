#pragma once
// A one-line text entry: a tap focuses it, typing edits it, and Return, a tap elsewhere or
// losing focus ends the edit, which calls the end-of-edit listeners with the text. Its text shows
// in `_textComponent` (with a caret while focused), or `_placeholder` shows while it is empty.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIText.h"

namespace engine {

class UIInputField : public Component {
 public:
  // Which characters typing may add: numbers accept digits, a leading minus and (decimal) one
  // separator, either "." or "," since the device's culture decides which one parses.
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  struct Fields {
    std::string _text;
    Ref<UIText> _textComponent;
    Ref<UIText> _placeholder;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;  // 0: no limit
    bool _interactable = true;
    template <class V>
    void VisitFields(V& visit) {
      visit("_text", _text);
      visit("_textComponent", _textComponent);
      visit("_placeholder", _placeholder);
      visit("_contentType", _contentType);
      visit("_characterLimit", _characterLimit);
      visit("_interactable", _interactable);
    }
  };

  void LoadFields(FieldReader& reader) override;

  const std::string& text() const { return _fields._text; }
  // Sets the text as code does: value-changed listeners run, the edit does not end.
  void SetText(std::string text);
  ContentType contentType() const { return _fields._contentType; }
  void SetContentType(ContentType type) { _fields._contentType = type; }
  bool interactable() const { return _fields._interactable; }
  void SetInteractable(bool interactable) { _fields._interactable = interactable; }
  void SetTextComponent(UIText* text) { _fields._textComponent = text; }
  void SetPlaceholder(UIText* placeholder) { _fields._placeholder = placeholder; }

  UIEvent<const std::string&>& onEndEdit() { return _onEndEdit; }
  UIEvent<const std::string&>& onValueChanged() { return _onValueChanged; }

  bool isFocused() const;
  // Typing goes here until the edit ends; the field focused before ends its edit.
  void ActivateInputField();
  // Ends the edit (when focused): the end-of-edit listeners get the text.
  void DeactivateInputField();
  // One frame of typing while focused: `typed` is UTF-8, `backspace` removes the last character,
  // `submit` (Return) ends the edit.
  void ProcessTyping(std::string_view typed, bool backspace, bool submit);

 protected:
  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  // A field that goes away drops the focus without ending the edit: its listeners may be on
  // objects that are going away with it.
  void OnDisable() override;

 private:
  // Whether typing may add `character` (one UTF-8 sequence) to the text typed so far.
  bool Accepts(std::string_view text, std::string_view character) const;
  // Shows the text (or the placeholder) in the text components.
  void Refresh();

  Fields _fields;
  UIEvent<const std::string&> _onEndEdit;
  UIEvent<const std::string&> _onValueChanged;
};

template <>
struct EnumNames<UIInputField::ContentType> {
  static constexpr std::array VALUES{
      std::pair{UIInputField::ContentType::Standard, "Standard"},
      std::pair{UIInputField::ContentType::IntegerNumber, "IntegerNumber"},
      std::pair{UIInputField::ContentType::DecimalNumber, "DecimalNumber"},
  };
};

}  // namespace engine
