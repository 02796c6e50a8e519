#pragma once
// What the game does when its window loses focus, is minimised or is sent to the background:
// the world stops being stepped, audio output stops, and the background handlers run (the
// settings store becomes durable: phones may kill a backgrounded game without warning). Focus
// back resumes audio and stepping. The frame loop feeds it every pump's window events.
namespace engine {

class World;
struct WindowEvents;

class FocusPause {
 public:
  // Returns whether the game is paused after these events.
  bool Apply(const WindowEvents& events, World& world);
  [[nodiscard]] bool paused() const { return paused_; }

 private:
  bool paused_ = false;
};

}  // namespace engine
