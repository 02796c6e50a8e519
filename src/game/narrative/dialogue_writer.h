#pragma once
// Types out the text already in the UI text on its own object, one character after another,
// starting on its first frame; once per component lifetime.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

#include <string>

namespace vesk {

class DialogueWriter : public engine::Behaviour {
  VESK_TYPE(DialogueWriter, engine::Behaviour)

  static void RegisterType();

  float typingSpeed = 0.125f;  // seconds of scaled time after each character

  void OnStart() override;

  // Appends one character (a whole UTF-8 code point, so every text shown is valid) and waits
  // typingSpeed, until the text equals textToWrite; it ends one pause after the last character.
  engine::Routine WriteText();

 private:
  engine::Ref<engine::Text> dialogue;
  std::string textToWrite;
};

}  // namespace vesk
