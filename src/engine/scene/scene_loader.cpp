/*
 * Turns parsed scenes, templates and live objects into object trees in a world. Load and LoadText
 * prepare the data, Build fills a new scene that is not live, and Activate starts it; a step that
 * fails ends the load with null. Template instances and copies take another path: they grow under
 * an inactive holder, Attach moves the finished root to its place, and the holder is destroyed.
 * That order keeps the tree's callbacks from running while it is half built or not yet placed.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/data_parser.h"
#include "engine/scene/object_copier.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/template.h"

#include <new>

namespace engine {

// Creates the scene first and lets the builder fill it, so a failure has to unload it again.
// Entries are appended to errors, and those already there stay. The builder gets a pointer to
// prepared.files, so prepared must outlive the build.
Scene* SceneLoader::Build(World& world, AssetDatabase& assets, const PreparedScene& prepared, std::string name,
                          int buildIndex, LoadErrors& errors) {
  if (!prepared.scene.root) {
    errors.insert(errors.end(), prepared.scene.errors.begin(), prepared.scene.errors.end());
    return nullptr;
  }
  Scene& scene = world.CreateScene(std::move(name), buildIndex);
  scene.SetPath(prepared.scene.file);
  // Stays false when the build throws, so that bad_alloc and ordinary errors share the clean-up
  // below.
  bool ok = false;
  try {
    SceneBuilder builder(world, assets, scene, nullptr, &prepared.files);
    builder.AddSceneFile(prepared.scene);
    builder.Run();
    ok = !builder.failed();
    if (!ok) errors.insert(errors.end(), builder.errors().begin(), builder.errors().end());
  } catch (const std::bad_alloc&) {
    // A scene too big for the memory left fails like a bad one: the running scenes stay.
    errors.push_back(OutOfMemory(prepared.scene.file));
  }
  if (ok) return &scene;
  // The builder lived inside the try block and is gone by now, so it cannot refer to the scene
  // being removed.
  world.UnloadScene(scene);
  return nullptr;
}

Scene* SceneLoader::Activate(World& world, Scene& scene, LoadErrors& errors) {
  try {
    world.ActivateScene(scene);
    return &scene;
  } catch (const std::bad_alloc&) {
    // What did start is stopped again (OnDisable, OnDestroy) with the rest of the scene.
    errors.push_back(OutOfMemory(scene.path()));
    // Comes after the error is recorded, because that still reads the scene's path. The caller's
    // reference must not be used once null is returned.
    world.UnloadScene(scene);
    return nullptr;
  }
}

LoadError SceneLoader::OutOfMemory(const std::string& file) {
  return {file, 0, 0, "not enough memory to load it"};
}

Scene* SceneLoader::Load(World& world, const std::string& path, LoadErrors& errors, std::string name, int buildIndex) {
  AssetDatabase& assets = AssetDatabase::Of(world);
  PreparedScene prepared;
  try {
    prepared = ScenePreparer::Prepare(assets.root(), path);
  } catch (const std::bad_alloc&) {
    errors.push_back(OutOfMemory(path));
    return nullptr;
  }
  // An unnamed scene goes by its path.
  if (name.empty()) name = path;
  Scene* scene = Build(world, assets, prepared, std::move(name), buildIndex, errors);
  return scene ? Activate(world, *scene, errors) : nullptr;
}

Scene* SceneLoader::LoadText(World& world, std::string_view yaml, std::string file, LoadErrors& errors) {
  AssetDatabase& assets = AssetDatabase::Of(world);
  PreparedScene prepared;
  try {
    prepared.scene = DataParser::Parse(yaml, file);
    // Without a root there is nothing to follow; Build then passes on the parse errors.
    if (prepared.scene.root) ScenePreparer::PrefetchDependencies(assets.root(), *prepared.scene.root, prepared);
  } catch (const std::bad_alloc&) {
    errors.push_back(OutOfMemory(file));
    return nullptr;
  }
  Scene* scene = Build(world, assets, prepared, file, -1, errors);
  return scene ? Activate(world, *scene, errors) : nullptr;
}

GameObject* SceneLoader::Instantiate(World& world, std::string_view templatePath, GameObject* parent,
                                     LoadErrors* errors) {
  LoadErrors local;
  std::string reason;
  Template* t = AssetDatabase::Of(world).LoadTemplate(templatePath, local, reason);
  if (!t) {
    // The reason goes last, after the errors found inside the template file. They are logged here
    // even when the caller passes no errors list.
    local.push_back({std::string(templatePath), 0, 0, reason});
    for (const LoadError& e : local) Log::Error("{}", e.ToString());
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return nullptr;
  }
  return Instantiate(*t, parent, errors);
}

namespace {

// Where a new tree's activation happens: an inactive holder in the parent's scene (or the active
// one), so that nothing of the tree runs before it is complete and placed.
GameObject& MakeHolder(World& world, GameObject* parent) {
  Scene* scene = parent ? &parent->scene() : world.activeScene();
  if (!scene) {
    // With neither a parent nor an active scene, the new object still needs a scene to live in,
    // and a live one, or it would not be activated on being attached.
    scene = &world.CreateScene("Untitled");
    world.ActivateScene(*scene);
  }
  GameObject& holder = world.CreateGameObjectIn(*scene, "(instantiating)", nullptr);
  holder.SetActive(false);
  return holder;
}

// Puts `root`, still under its holder (at the origin), at its pose, then under `parent`: that
// activates it when the place is live, with its transform already final.
void Attach(GameObject& root, GameObject* parent, const SceneLoader::Pose* pose) {
  if (pose) {
    Transform& t = root.transform();
    if (parent) {
      const Transform& p = parent->transform();
      // The pose is in world space, but the transform stores values relative to the parent. Under
      // an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) becomes (2, 0,
      // 0).
      t.SetLocalPosition(p.InverseTransformPoint(pose->position));
      // Solves parent * local = world for local: a parent turned 30 degrees about Y and a wanted
      // 90 degrees about Y leave 60 degrees.
      t.SetLocalRotation(glm::inverse(p.rotation()) * pose->rotation);
    } else {
      t.SetLocalPosition(pose->position);
      t.SetLocalRotation(pose->rotation);
    }
  }
  // The local values were worked out for the new parent, so they have to survive the move
  // unchanged. Without a pose, the tree keeps the local pose it was built with.
  root.SetParent(parent, false);
}

}  // namespace

GameObject* SceneLoader::Instantiate(const Template& t, GameObject* parent, LoadErrors* errors) {
  return InstantiateAt(t, parent, nullptr, errors);
}

GameObject* SceneLoader::Instantiate(const Template& t, GameObject* parent, glm::vec3 position, glm::quat rotation,
                                     LoadErrors* errors) {
  const Pose pose{position, rotation};
  return InstantiateAt(t, parent, &pose, errors);
}

GameObject* SceneLoader::InstantiateAt(const Template& t, GameObject* parent, const Pose* pose, LoadErrors* errors) {
  World& world = parent ? parent->world() : World::Get();
  GameObject& holder = MakeHolder(world, parent);
  GameObject* root = nullptr;
  LoadErrors local;
  {
    // The inner block ends the builder's life before the tree is attached and the holder
    // destroyed, which is why its errors and root are taken out first.
    SceneBuilder builder(world, AssetDatabase::Of(world), holder.scene(), &holder);
    builder.AddTemplate(t);
    builder.Run();
    if (builder.failed()) local = builder.errors();
    else root = builder.instanceRoot();
  }
  // Must come before the holder is destroyed, or the finished tree would go with it. After a
  // failed build root is null, and whatever was built is left under the holder to be removed.
  if (root) Attach(*root, parent, pose);
  world.Destroy(holder);
  if (!local.empty()) {
    for (const LoadError& e : local) Log::Error("{}", e.ToString());
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return nullptr;
  }
  return root;
}

GameObject* SceneLoader::Instantiate(const GameObject& original, GameObject* parent) {
  if (parent) return CopyAt(original, parent, nullptr);
  // At the root the original's local pose would lose its parent's share. A child at local (1, 0,
  // 0) under a plain parent at (5, 0, 0) is therefore copied to (6, 0, 0).
  const Pose pose{original.transform().position(), original.transform().rotation()};
  return CopyAt(original, parent, &pose);
}

GameObject* SceneLoader::Instantiate(const GameObject& original, GameObject* parent, glm::vec3 position,
                                     glm::quat rotation) {
  const Pose pose{position, rotation};
  return CopyAt(original, parent, &pose);
}

GameObject* SceneLoader::CopyAt(const GameObject& original, GameObject* parent, const Pose* pose) {
  if (original.isDestroyed()) {
    Log::Error("{}: a destroyed object cannot be copied", original.path());
    return nullptr;
  }
  // The copy is made in the original's world, not in World::Get().
  World& world = original.world();
  GameObject& holder = MakeHolder(world, parent);
  std::string skipped;
  GameObject& copy = ObjectCopier::Copy(original, holder, skipped);
  // Components that cannot be copied do not fail the call; the rest of the tree is still returned.
  if (!skipped.empty()) Log::Warning("{}: the copy leaves out components that cannot be made: {}", original.path(), skipped);
  Attach(copy, parent, pose);
  world.Destroy(holder);
  return &copy;
}

}  // namespace engine
