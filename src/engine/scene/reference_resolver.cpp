/*
 * Turns written object paths into live objects and completes the references and hook bindings a
 * build session has queued. FindObject walks a path segment by segment; ResolveRef, ObjectArg and
 * ResolveBinding build on it and then fetch a component, check the type and store the result. A
 * failure is reported to the session at the node it came from and leaves just that entry undone,
 * so one pass can report several errors. Resolve walks the shared pending lists by position while
 * ResolveGroup erases from them, so group calls must come before the first Resolve.
 */
#include "engine/scene/reference_resolver.h"

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_builder.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/asset_path.h"
#include "engine/scene/value_reader.h"

#include <charconv>

namespace engine {
namespace {

// "Name" or "Name[2]": the name and which of the siblings with that name (0 = first).
bool SplitSegment(std::string_view seg, std::string_view& name, std::size_t& index) {
  // These defaults also cover text that ends in ']' but has no '[': it is taken whole as a name.
  name = seg;
  index = 0;
  if (seg.empty() || seg.back() != ']') return true;
  const std::size_t open = seg.rfind('[');
  if (open == std::string_view::npos) return true;
  // For "Door[2]", open is 4 and the size is 7, so the digits are the 7 - 4 - 2 = 1 character
  // starting at 5.
  std::string_view digits = seg.substr(open + 1, seg.size() - open - 2);
  if (digits.empty()) return false;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars stops at the first character it can't use, so the end check is what rejects
  // "Door[1x]". A minus sign or a number too large for size_t shows up in ec.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return false;
  name = seg.substr(0, open);
  return true;
}

// Counts `index` down over the live objects of that name: with children A, B, A, index 1 gives the
// second A. Destroyed objects are passed over, so they don't shift the numbering.
template <typename List>
GameObject* Pick(const List& list, std::string_view name, std::size_t index) {
  for (const auto& o : list) {
    if (o->isDestroyed() || o->name() != name) continue;
    if (index == 0) return o.get();
    --index;
  }
  return nullptr;
}

// Judges by the look of the text alone and finds nothing out about the object. Null and empty text
// count as paths because ObjectArg reads both as "no object".
bool LooksLikePath(const DataNode& n) {
  if (n.isNull()) return true;
  if (!n.isScalar()) return false;
  const std::string& t = n.text;
  return t.empty() || t.starts_with('/') || t == "." || t == ".." || t.starts_with("./") || t.starts_with("../") ||
         AssetPath::HasPrefix(t);
}

// When several overloads take the same kind, the first in the list wins.
const MethodInfo* OfKind(const std::vector<const MethodInfo*>& overloads, ArgKind kind) {
  for (const MethodInfo* m : overloads)
    if (m->arg == kind) return m;
  return nullptr;
}

// The overload a written argument selects. Quoted text prefers a string overload; otherwise the
// kinds are tried from the most particular reading to the least, and the first that reads wins
// ("3" is an int before it is a float or a string, "/Door" is a path before it is text).
const MethodInfo* ForWrittenArg(const std::vector<const MethodInfo*>& overloads, const DataNode& arg) {
  // Quoted text without a string overload goes on to the ordered trial below.
  if (arg.isScalar() && !arg.plain)
    if (const MethodInfo* m = OfKind(overloads, ArgKind::String)) return m;
  static constexpr ArgKind kOrder[] = {ArgKind::Bool,    ArgKind::Int,  ArgKind::Float,  ArgKind::Vector2,
                                       ArgKind::Vector3, ArgKind::Enum, ArgKind::Object, ArgKind::String};
  for (ArgKind kind : kOrder) {
    const MethodInfo* m = OfKind(overloads, kind);
    if (!m) continue;
    // No lookup happens here, so a path that matches nothing still selects this overload and the
    // error comes later, from ObjectArg.
    if (kind == ArgKind::Object) {
      if (LooksLikePath(arg)) return m;
      continue;
    }
    // The value is only a trial; ResolveBinding reads the argument again for the method it ends up
    // with.
    Value ignored;
    std::string reason;
    if (ValueReader::Arg(arg, kind, m->enumInfo, ignored, reason)) return m;
  }
  return nullptr;
}

// Whether a hook passing `passes` may feed a method taking `takes` without losing meaning.
bool Accepts(ArgKind takes, ArgKind passes) {
  // The widening goes one way: an int may feed a float or an enum, but a float doesn't feed an
  // int.
  if (takes == passes) return true;
  return passes == ArgKind::Int && (takes == ArgKind::Float || takes == ArgKind::Enum);
}

// The overload a binding without a written argument selects: the one taking what the hook
// passes, else one that accepts it, else the one without an argument (the value is dropped).
const MethodInfo* ForHookValue(const std::vector<const MethodInfo*>& overloads, ArgKind passes) {
  // If the hook passes an int, overloads {Float, None} give the float one, {String, None} give the
  // one without an argument, and {String} alone gives null, which the caller reports.
  if (passes != ArgKind::None) {
    if (const MethodInfo* m = OfKind(overloads, passes)) return m;
    for (const MethodInfo* m : overloads)
      if (m->arg != ArgKind::None && Accepts(m->arg, passes)) return m;
  }
  return OfKind(overloads, ArgKind::None);
}

std::string KindsOf(const std::vector<const MethodInfo*>& overloads) {
  std::string s;
  for (const MethodInfo* m : overloads) s += (s.empty() ? "" : ", ") + std::string(ToString(m->arg));
  return s;
}

}  // namespace

// Chooses a starting point, then consumes `rest` one segment at a time. "/" starts above the
// scene's roots in a scene file but at the root object in a template, so "/" alone names an object
// only in a template.
GameObject* ReferenceResolver::FindObject(const PathScope& scope, const DataNode& at, std::string_view path) {
  const std::string whole(path);
  auto fail = [&](std::string reason) -> GameObject* {
    s_.Error(scope, at, "path '" + whole + "' matches nothing: " + reason);
    return nullptr;
  };
  if (!scope.objects) return fail("a data asset has no scene objects");
  GameObject* cur = nullptr;
  GameObject* top = nullptr;  // "/" of a template file
  // While this is true the walk stands above the roots and `cur` is null; the next name is then
  // looked up among the scene's roots instead of a parent's children.
  bool atSceneRoot = false;
  std::string_view rest = path;
  if (path.starts_with('/')) {
    rest.remove_prefix(1);
    if (scope.scene) {
      atSceneRoot = true;
    } else {
      top = static_cast<GameObject*>(Object::Resolve(scope.root));
      if (!top) return fail("no root object");
      cur = top;
    }
  } else if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")) {
    cur = static_cast<GameObject*>(Object::Resolve(scope.self));
    if (!cur) return fail("no current object");
    // Only compared with `cur` when the scope has no scene, to stop a climb at the template's
    // root.
    top = static_cast<GameObject*>(Object::Resolve(scope.root));
  } else {
    s_.Error(scope, at, "object path '" + whole + "' must start with /, ./ or ../");
    return nullptr;
  }
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view seg = rest.substr(0, slash);
    // The last segment needs its own case: npos + 1 wraps to 0, so substr would return the same
    // text and the loop would never end.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Doubled and trailing slashes give empty segments, so "/A//B/" reads like "/A/B".
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      if (atSceneRoot || !cur) return fail("'..' climbs above the scene");
      // An instance's root can have a parent in the surrounding tree; without this stop a
      // template's path could climb out into it.
      if (cur == top && !scope.scene) return fail("'..' climbs above the template's root");
      cur = cur->parent();
      if (!cur) {
        if (!scope.scene) return fail("'..' climbs above the root");
        atSceneRoot = true;
      }
      continue;
    }
    std::string_view name;
    std::size_t index = 0;
    if (!SplitSegment(seg, name, index)) return fail("bad sibling index in '" + std::string(seg) + "'");
    GameObject* next = atSceneRoot ? Pick(scope.scene->roots(), name, index) : Pick(cur->children(), name, index);
    if (!next) {
      const std::string where = atSceneRoot ? std::string("the scene's roots") : cur->path();
      return fail("no object '" + std::string(seg) + "' under " + where);
    }
    cur = next;
    atSceneRoot = false;
  }
  // Reached in a scene by "/" alone, or by a path such as "/A/.." that climbs back above a root
  // object.
  if (atSceneRoot || !cur) return fail("it names the scene, not an object");
  return cur;
}

// Treats the two lists as one numbered run: with 3 references and 2 bindings, position 3 is the
// first binding. `next` belongs to the caller and moves past failed entries too, so their errors
// aren't repeated by a later call.
bool ReferenceResolver::Resolve(std::size_t& next, std::size_t maxCount) {
  const std::size_t total = s_.refs.size() + s_.bindings.size();
  for (std::size_t n = 0; next < total && n < maxCount; ++n, ++next) {
    if (next < s_.refs.size()) ResolveRef(s_.refs[next]);
    else ResolveBinding(s_.bindings[next - s_.refs.size()]);
  }
  return next >= total;
}

void ReferenceResolver::ResolveGroup(int group) {
  for (const PendingRef& r : s_.refs)
    if (r.scope.group == group) ResolveRef(r);
  for (const PendingBinding& b : s_.bindings)
    if (b.scope.group == group) ResolveBinding(b);
  // Entries are dropped whether or not they succeeded, so the final Resolve neither reports them
  // twice nor looks their paths up again in the changed tree.
  std::erase_if(s_.refs, [group](const PendingRef& r) { return r.scope.group == group; });
  std::erase_if(s_.bindings, [group](const PendingBinding& b) { return b.scope.group == group; });
}

// The path always leads to an object; for a component reference the component is then taken from
// it. `refType` must be set on the field's type, since it is dereferenced unconditionally.
void ReferenceResolver::ResolveRef(const PendingRef& r) {
  GameObject* go = FindObject(r.scope, *r.node, r.node->text);
  if (!go) return;
  Object* target = go;
  const TypeInfo& want = *r.type->refType;
  if (r.type->kind == FieldKind::ComponentRef) {
    target = go->GetComponent(want);
    if (!target) {
      s_.Error(r.scope, *r.node, go->path() + " has no " + want.name + " component");
      return;
    }
  } else if (!go->GetType().IsA(want)) {
    s_.Error(r.scope, *r.node, "'" + r.node->text + "' is an object, not a " + want.name);
    return;
  }
  // A field with a known address gets the handle written straight into memory, so that memory must
  // still be alive at this point. Other fields go through their property setter.
  if (r.address) {
    *static_cast<ObjectHandle*>(r.address) = target->handle();
    return;
  }
  // A setter may throw to refuse a value. Catching it here turns that into an error at the node
  // and lets the remaining entries go on.
  try {
    r.property->set(r.propertyInstance, Value(Ref<Object>(target)));
  } catch (const std::exception& e) {
    s_.Error(r.scope, *r.node, "field '" + r.property->name + "' refused the reference: " + e.what());
  }
}

// False means the error has already been reported, so the caller just gives up the binding. A null
// `want` accepts an object of any type.
bool ReferenceResolver::ObjectArg(const PathScope& scope, const DataNode& n, const TypeInfo* want, Value& out) {
  if (n.isNull() || (n.isScalar() && n.text.empty())) {
    out = Ref<Object>();
    return true;
  }
  if (!n.isScalar()) {
    s_.Error(scope, n, "expected an object path or asset reference as the argument");
    return false;
  }
  Object* target = nullptr;
  if (AssetPath::HasPrefix(n.text)) {
    std::string reason;
    target = s_.assets ? s_.assets->Load(n.text, s_.errors, reason, s_.prefetched) : nullptr;
    if (!target) {
      s_.Error(scope, n, s_.assets ? reason : "no asset database");
      return false;
    }
  } else {
    GameObject* go = FindObject(scope, n, n.text);
    if (!go) return false;
    target = go;
    // A path can only name an object, so for a component type the component is looked up on the
    // object found.
    if (want && want->isComponent) target = go->GetComponent(*want);
    if (!target) {
      s_.Error(scope, n, go->path() + " has no " + want->name + " component");
      return false;
    }
  }
  // Needed for assets and plain objects, whose type hasn't been compared with `want` so far.
  if (want && !target->GetType().IsA(*want)) {
    s_.Error(scope, n, "the argument must be a " + want->name + ", got a " + target->GetType().name);
    return false;
  }
  out = Ref<Object>(target);
  return true;
}

// Checks the call, the target, the overload and the argument in that order and adds the binding
// last, so a failure leaves the hook as it was. The node must hold both `target` and `call`,
// because they are dereferenced at once.
void ReferenceResolver::ResolveBinding(const PendingBinding& b) {
  const DataNode& node = *b.node;
  const DataNode& targetNode = *node.Find("target");
  const DataNode& callNode = *node.Find("call");
  const DataNode* argNode = node.Find("arg");
  if (!callNode.isScalar()) {
    s_.Error(b.scope, callNode, "expected a call like Type.Method");
    return;
  }
  const std::string& call = callNode.text;
  // Splitting at the last dot lets a type name contain dots: "A.B.Open" is method Open of type
  // A.B. A dot at either end leaves one part empty and is refused.
  const std::size_t dot = call.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
    s_.Error(b.scope, callNode, "call '" + call + "' must read Type.Method");
    return;
  }
  const std::string typeName = call.substr(0, dot);
  const std::string methodName = call.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type || type->isRecord) {
    s_.Error(b.scope, callNode, "unknown type '" + typeName + "' in call '" + call + "'");
    return;
  }
  const std::vector<const MethodInfo*> overloads = type->FindOverloads(methodName);
  if (overloads.empty()) {
    s_.Error(b.scope, callNode, type->name + " has no method '" + methodName + "'");
    return;
  }
  if (!targetNode.isScalar() || targetNode.text.empty()) {
    s_.Error(b.scope, targetNode, "expected a target path like /Door");
    return;
  }
  Object* target = nullptr;
  if (AssetPath::HasPrefix(targetNode.text)) {
    std::string reason;
    target = s_.assets ? s_.assets->Load(targetNode.text, s_.errors, reason, s_.prefetched) : nullptr;
    if (!target) {
      s_.Error(b.scope, targetNode, s_.assets ? reason : "no asset database");
      return;
    }
    // An asset must itself be of the called type; unlike an object, it isn't searched for a
    // component.
    if (!target->GetType().IsA(*type)) {
      s_.Error(b.scope, targetNode, "asset '" + targetNode.text + "' is not a " + type->name);
      return;
    }
  } else {
    GameObject* go = FindObject(b.scope, targetNode, targetNode.text);
    if (!go) return;
    // A call on GameObject or one of its bases goes to the object itself and a component type is
    // looked up on it. Other types leave the target null and end in the error below.
    if (GameObject::StaticType().IsA(*type)) target = go;
    else if (type->isComponent) target = go->GetComponent(*type);
    if (!target) {
      s_.Error(b.scope, targetNode, go->path() + " has no " + type->name + " component");
      return;
    }
  }
  // This choice stands when an argument is written and there is just one overload, so a misfit is
  // reported with the reason for that one kind.
  const MethodInfo* method = overloads.front();
  const ArgKind passes = ArgKindOf(b.hookType->hookArg);
  if (argNode && overloads.size() > 1) {
    method = ForWrittenArg(overloads, *argNode);
    if (!method) {
      s_.Error(b.scope, *argNode, "argument of " + call + ": no overload takes '" +
                                      (argNode->isScalar() ? argNode->text : std::string("?")) +
                                      "' (it takes " + KindsOf(overloads) + ")");
      return;
    }
  } else if (!argNode) {
    method = ForHookValue(overloads, passes);
    if (!method && passes == ArgKind::None) {
      s_.Error(b.scope, node, call + " needs an argument (arg:)");
      return;
    }
    if (!method) {
      s_.Error(b.scope, callNode, call + " takes " + KindsOf(overloads) + ", but the hook passes a " +
                                      std::string(ToString(passes)));
      return;
    }
  }
  HookBinding binding;
  binding.target = Ref<Object>(target);
  binding.method = method;
  binding.description = targetNode.text + " " + call;
  if (argNode) {
    if (method->arg == ArgKind::None) {
      s_.Error(b.scope, *argNode, call + " takes no argument");
      return;
    }
    Value v;
    // Object arguments need the scope to follow a path; the other kinds are read from the node
    // alone.
    if (method->arg == ArgKind::Object) {
      if (!ObjectArg(b.scope, *argNode, method->argType, v)) return;
    } else {
      std::string reason;
      if (!ValueReader::Arg(*argNode, method->arg, method->enumInfo, v, reason)) {
        s_.Error(b.scope, *argNode, "argument of " + call + ": " + reason);
        return;
      }
    }
    binding.arg = std::move(v);
  }
  b.hook->AddBinding(std::move(binding));
}

}  // namespace engine
