#pragma once
// An editable line of text. characterLimit (characters, 0 = none) cuts whatever is put in: set
// text, typed text, and the current text when the limit is lowered. Typed characters are taken
// one at a time, each change invoking onValueChanged(text), so a listener may raise the limit
// as characters arrive. The field takes keyboard text while it is the event system's selection.
#include "engine/core/hook.h"
#include "engine/ui/selectable.h"

#include <string>
#include <string_view>

namespace engine {

class InputState;
class Text;

class InputField : public Selectable {
  VESK_TYPE(InputField, Selectable)
  static void RegisterType();

  [[nodiscard]] const std::string& text() const { return text_; }  // UTF-8
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // [Limit: >= 0, 0 = no limit] Negative values read as 0.
  [[nodiscard]] int characterLimit() const { return limit_; }
  void SetCharacterLimit(int characters);
  [[nodiscard]] bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }

  // Appends typed text character by character while under the limit; returns how many were taken.
  int Append(std::string_view utf8);
  // Removes the last character, as the backspace key does.
  void Backspace();
  // Ends editing: onEndEdit(text), and the field stops being the selection.
  void EndEdit();
  [[nodiscard]] bool isFocused() const;

  Hook<std::string> onValueChanged;
  Hook<std::string> onEndEdit;
  Ref<Text> textComponent;  // shows the text

  // The event system feeds the frame's typing to the focused field.
  void ProcessKeyboard(const InputState& input);

  void OnCreate() override;
  void OnEnable() override;

 private:
  void Store(std::string text, bool notify);
  [[nodiscard]] bool Editable() const { return IsInteractable() && !readOnly_; }

  std::string text_;
  int limit_ = 0;
  bool readOnly_ = false;
};

}  // namespace engine
