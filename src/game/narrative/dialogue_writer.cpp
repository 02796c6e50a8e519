/*
 * Takes the text out of the UI component, empties it and lets a routine put it back piece by
 * piece.
 */
#include "game/narrative/dialogue_writer.h"

#include "engine/core/type_builder.h"
#include "engine/ui/utf8.h"

namespace vesk {

void DialogueWriter::RegisterType() {
  engine::Register<DialogueWriter>()
      .Field("typingSpeed", &DialogueWriter::typingSpeed)
      .Routine("WriteText", &DialogueWriter::WriteText);
}

void DialogueWriter::OnStart() {
  dialogue = GetComponent<engine::Text>();
  textToWrite = dialogue->text();
  dialogue->SetText("");
  StartRoutine(WriteText());
}

engine::Routine DialogueWriter::WriteText() {
  for (std::size_t at = 0; at < textToWrite.size();) {
    // The index counts bytes, not characters: an "é" takes two, so it moves on by 2 to the next
    // character's start.
    const std::size_t bytes = engine::Utf8::CharBytes(textToWrite, at);
    dialogue->SetText(dialogue->text() + textToWrite.substr(at, bytes));
    at += bytes;
    co_await engine::Seconds(typingSpeed);
  }
}

}  // namespace vesk
