#pragma once
// Calls a registered method by name on every component of an object, as animation events and
// cutscene cues do. The one argument given is the parameter matching the method's argument
// kind: bool and int take `integer` (nonzero is true), float `number`, string `text`.
#include <string>
#include <string_view>

namespace engine {

class GameObject;

struct CallArguments {
  std::string_view text;
  float number = 0;
  int integer = 0;
};

class MethodCaller {
 public:
  MethodCaller() = delete;
  // Exceptions are reported as one error each, naming `context`. Returns how many components had it.
  static int Call(GameObject& target, const std::string& method, const CallArguments& args, std::string_view context);
};

}  // namespace engine
