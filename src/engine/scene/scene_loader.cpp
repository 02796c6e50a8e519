#include "engine/scene/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/data_parser.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/template.h"

#include <new>

namespace engine {

Scene* SceneLoader::Build(World& world, AssetDatabase& assets, const PreparedScene& prepared, std::string name,
                          int buildIndex, LoadErrors& errors) {
  if (!prepared.scene.root) {
    errors.insert(errors.end(), prepared.scene.errors.begin(), prepared.scene.errors.end());
    return nullptr;
  }
  Scene& scene = world.CreateScene(std::move(name), buildIndex);
  scene.SetPath(prepared.scene.file);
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
  if (name.empty()) name = path;
  Scene* scene = Build(world, assets, prepared, std::move(name), buildIndex, errors);
  return scene ? Activate(world, *scene, errors) : nullptr;
}

Scene* SceneLoader::LoadText(World& world, std::string_view yaml, std::string file, LoadErrors& errors) {
  AssetDatabase& assets = AssetDatabase::Of(world);
  PreparedScene prepared;
  try {
    prepared.scene = DataParser::Parse(yaml, file);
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
    local.push_back({std::string(templatePath), 0, 0, reason});
    for (const LoadError& e : local) Log::Error("{}", e.ToString());
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return nullptr;
  }
  return Instantiate(*t, parent, errors);
}

GameObject* SceneLoader::Instantiate(const Template& t, GameObject* parent, LoadErrors* errors) {
  World& world = parent ? parent->world() : World::Get();
  Scene* scene = parent ? &parent->scene() : world.activeScene();
  if (!scene) {
    scene = &world.CreateScene("Untitled");
    world.ActivateScene(*scene);
  }
  // The tree is built under an inactive holder so that nothing runs before its fields are set.
  GameObject& holder = world.CreateGameObjectIn(*scene, "(instantiating)", nullptr);
  holder.SetActive(false);
  GameObject* root = nullptr;
  LoadErrors local;
  {
    SceneBuilder builder(world, AssetDatabase::Of(world), *scene, &holder);
    builder.AddTemplate(t);
    builder.Run();
    if (builder.failed()) local = builder.errors();
    else root = builder.instanceRoot();
  }
  if (root) root->SetParent(parent, false);
  world.Destroy(holder);
  if (!local.empty()) {
    for (const LoadError& e : local) Log::Error("{}", e.ToString());
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return nullptr;
  }
  return root;
}

}  // namespace engine
