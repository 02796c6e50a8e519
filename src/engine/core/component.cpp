/*
 * Answers a component's questions about its surroundings by asking the object that owns it, and
 * raises the error for empty references. Except for path(), the forwarding calls dereference the
 * owner, so the component must already be attached.
 */
#include "engine/core/component.h"

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

void ThrowMissingReference(const char* typeName) {
  throw MissingReference(std::string("a reference to ") + typeName +
                         " is empty: it was never assigned or its target was destroyed");
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }
// Works without an owner too, so refusals on a detached component can still be logged.
std::string Component::path() const { return owner_ ? owner_->path() : std::string("(detached)"); }
int Component::SendMessage(std::string_view method, const Value& arg) const {
  return owner_->SendMessage(method, arg);
}

}  // namespace engine
