/*
 * Keeps the edited string and funnels each change of it through Store, which applies the limit,
 * updates the text component and notifies listeners. Keyboard input reaches Store through Append
 * and Backspace.
 */
#include "engine/ui/input_field.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::OnCreate() {
  onValueChanged.SetLabel(path() + " InputField.onValueChanged");
  onEndEdit.SetLabel(path() + " InputField.onEndEdit");
}

// Pushes the stored text to the component here because Store returns early when the text has not
// changed.
void InputField::OnEnable() {
  if (Text* t = textComponent.get()) t->SetText(text_);
}

// Truncation comes before the comparison, so text that is cut back to the current value causes no
// notification. text_ is assigned before the hook runs, so a listener reading text() sees the new
// value.
void InputField::Store(std::string text, bool notify) {
  if (limit_ > 0) Utf8::Truncate(text, static_cast<std::size_t>(limit_));
  if (text == text_) return;
  text_ = std::move(text);
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Store(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Store(std::move(text), false); }

void InputField::SetCharacterLimit(int characters) {
  limit_ = characters < 0 ? 0 : characters;
  // Stores the current text again so that a lowered limit cuts it at once; if it still fits,
  // nothing happens.
  Store(text_, true);
}

// With a limit of 3 and "ab" stored, appending "cde" takes "c", stops at "d" and returns 1.
// Stepping by CharBytes keeps multi-byte characters whole.
int InputField::Append(std::string_view utf8) {
  int taken = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = Utf8::CharBytes(utf8, i);
    // The limit is read per character: a listener may have raised it.
    if (limit_ > 0 && Utf8::Length(text_) >= static_cast<std::size_t>(limit_)) break;
    Store(text_ + std::string(utf8.substr(i, n)), true);
    ++taken;
    i += n;
  }
  return taken;
}

void InputField::Backspace() {
  std::string t = text_;
  if (Utf8::PopBack(t)) Store(std::move(t), true);
}

bool InputField::isFocused() const {
  const auto* es = world().GetSystem<EventSystem>();
  return es && es->selected() == &gameObject();
}

void InputField::EndEdit() {
  // Only gives up the selection if this field holds it, so ending the edit leaves another selected
  // object alone.
  if (auto* es = world().GetSystem<EventSystem>(); es && es->selected() == &gameObject()) es->ClearSelection();
  onEndEdit.Invoke(text_);
}

// The order matters within a frame: backspace acts on the old text, typed characters follow, and
// Enter comes last so that onEndEdit receives them.
void InputField::ProcessKeyboard(const InputState& input) {
  if (!Editable()) return;
  if (input.GetKeyDown(Key::Backspace)) Backspace();
  // Control characters come through keys, not text.
  std::string typed;
  // The cast is needed because UTF-8 bytes from 0x80 up are negative where char is signed and
  // would fail the comparison.
  for (char c : input.inputString())
    if (static_cast<unsigned char>(c) >= 0x20u && c != 0x7F) typed += c;
  if (!typed.empty()) Append(typed);
  if (input.GetKeyDown(Key::Enter)) EndEdit();
}

void InputField::RegisterType() {
  Register<InputField>()
      .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
      .Property("text", &InputField::text, &InputField::SetText)
      .Property("readOnly", &InputField::readOnly, &InputField::SetReadOnly)
      .Field("textComponent", &InputField::textComponent)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText)
      .Method("SetCharacterLimit", &InputField::SetCharacterLimit)
      .Method("EndEdit", &InputField::EndEdit);
}

}  // namespace engine
