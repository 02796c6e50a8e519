/*
 * Runs a DialogueWriter beside a real Text in a world stepped in fixed 0.125 s frames and compares
 * the text shown after chosen frames. The words go into the Text before the writer starts, and the
 * writer then reveals them from its first frame on. Each test builds its boxes through the
 * fixture, so expected strings follow from frame counts alone. The world's count of running
 * routines shows when typing has really ended.
 */
#include "game/narrative/dialogue_writer.h"

#include "engine/runtime/engine_runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "game/narrative/register_types.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vesk::DialogueWriter;

// Whether every byte sequence in `s` is a whole UTF-8 character.
bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is 0xE, so 3; 0xF0
    // >> 3 is 0x1E, so 4. A continuation byte in lead position matches none and gives 0.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Must come before the inner loop, which reads s[i + k] with no bound of its own; a character
    // cut off at the end fails here.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

class DialogueTest : public ::testing::Test {
 protected:
  DialogueTest() {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameNarrativeTypes();
  }
  // A text carrying `words` and a writer; the writer starts on the next frame.
  engine::Text& Box(const std::string& words, float typingSpeed = 0.125f) {
    engine::GameObject& o = testing_support::MakeUiObject(w.world(), "Dialogue", nullptr);
    auto& text = o.AddComponent<engine::Text>();
    text.SetText(words);
    o.AddComponent<DialogueWriter>().typingSpeed = typingSpeed;
    return text;
  }
  // 0.125 and the pauses used below are exact in binary, so adding up frames brings no rounding
  // that could shift a character by a frame.
  testing_support::TestWorld w{0.125};
};

TEST_F(DialogueTest, TypesOneCharacterPerPauseFromTheFirstFrame) {
  engine::Text& text = Box("Run away");  // 8 characters
  EXPECT_EQ(text.text(), "Run away") << "untouched before its first frame";
  std::vector<std::string> shown;
  for (int frame = 0; frame < 8; ++frame) {
    w.Step();
    shown.push_back(text.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"R", "Ru", "Run", "Run ", "Run a", "Run aw", "Run awa", "Run away"}));
  // The last character came 7 × 0.125 = 0.875 s after the first; the routine ends one pause later.
  EXPECT_EQ(w->routines().count(), 1u);
  w.Step();
  EXPECT_EQ(w->routines().count(), 0u);
  EXPECT_EQ(text.text(), "Run away");
}

TEST_F(DialogueTest, TheTypingSpeedIsThePauseAfterEachCharacter) {
  struct Case {
    float typingSpeed;
    int framesPerCharacter;  // at 1/8 s frames
  };
  // Frames are the pause divided by 0.125: 0.25 gives 2 and 0.5 gives 4. A pause of 0 still costs
  // one frame per character, so the text never appears all at once.
  for (Case c : {Case{0.25f, 2}, Case{0.5f, 4}, Case{0.f, 1}}) {
    SCOPED_TRACE(c.typingSpeed);
    engine::Text& text = Box("abc", c.typingSpeed);
    w.Step();
    EXPECT_EQ(text.text(), "a");
    w.Step(c.framesPerCharacter);
    EXPECT_EQ(text.text(), "ab");
    w.Step(c.framesPerCharacter);
    EXPECT_EQ(text.text(), "abc");
    text.gameObject().SetActive(false);
  }
}

TEST_F(DialogueTest, MultiByteCharactersAreTypedWholeSoEveryTextShownIsValid) {
  const std::string words = "Ça va? ☠ 🎈ü";
  engine::Text& text = Box(words);
  // Counted in characters, not bytes: ☠ takes three bytes and 🎈 four, yet each must arrive in a
  // single frame.
  const std::size_t characters = engine::Utf8::Length(words);
  for (std::size_t frame = 1; frame <= characters; ++frame) {
    w.Step();
    EXPECT_TRUE(ValidUtf8(text.text())) << "frame " << frame;
    EXPECT_EQ(engine::Utf8::Length(text.text()), frame);
  }
  EXPECT_EQ(text.text(), words);
}

TEST_F(DialogueTest, AnEmptyTextEndsAtOnceAndALaterTextIsNotTypedAgain) {
  engine::Text& empty = Box("");
  w.Step();
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(w->routines().count(), 0u);

  engine::Text& once = Box("ok");
  // Two frames type "ok" and the third lets the last pause run out, so the routine is over before
  // the text changes.
  w.Step(3);
  ASSERT_EQ(once.text(), "ok");
  once.SetText("changed later");
  // Typing the new words again would show at most five characters by now, so the full string
  // proves the writer left them alone.
  w.Step(5);
  EXPECT_EQ(once.text(), "changed later");
}

}  // namespace
