/*
 * Keeps one process-wide cursor state that the static Cursor accessors read and write. Setters
 * only record the wish and make no platform call. The enum's names are registered separately.
 */
#include "engine/input/cursor.h"

#include "engine/core/type_builder.h"

namespace engine {
namespace {

struct CursorState {
  CursorLockMode lock = CursorLockMode::None;
  bool visible = true;
};

// The function-local static is built on first use, so callers don't depend on static
// initialisation order.
CursorState& State() {
  static CursorState state;
  return state;
}

}  // namespace

CursorLockMode Cursor::lockState() { return State().lock; }
void Cursor::SetLockState(CursorLockMode mode) { State().lock = mode; }
bool Cursor::visible() { return State().visible; }
void Cursor::SetVisible(bool visible) { State().visible = visible; }
void Cursor::ResetState() { State() = CursorState{}; }

void RegisterCursorLockMode() {
  RegisterEnum<CursorLockMode>("CursorLockMode", {{"None", CursorLockMode::None},
                                                  {"Locked", CursorLockMode::Locked},
                                                  {"Confined", CursorLockMode::Confined}});
}

}  // namespace engine
