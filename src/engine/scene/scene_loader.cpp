#include "engine/scene/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/data_parser.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/template.h"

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
  {
    SceneBuilder builder(world, assets, scene, nullptr, &prepared.files);
    builder.AddSceneFile(prepared.scene);
    builder.Run();
    ok = !builder.failed();
    if (!ok) errors.insert(errors.end(), builder.errors().begin(), builder.errors().end());
  }
  if (ok) return &scene;
  world.UnloadScene(scene);
  return nullptr;
}

Scene* SceneLoader::Load(World& world, const std::string& path, LoadErrors& errors, std::string name, int buildIndex) {
  AssetDatabase& assets = AssetDatabase::Of(world);
  const PreparedScene prepared = ScenePreparer::Prepare(assets.root(), path);
  if (name.empty()) name = path;
  Scene* scene = Build(world, assets, prepared, std::move(name), buildIndex, errors);
  if (scene) world.ActivateScene(*scene);
  return scene;
}

Scene* SceneLoader::LoadText(World& world, std::string_view yaml, std::string file, LoadErrors& errors) {
  AssetDatabase& assets = AssetDatabase::Of(world);
  PreparedScene prepared;
  prepared.scene = DataParser::Parse(yaml, file);
  if (prepared.scene.root) ScenePreparer::PrefetchDependencies(assets.root(), *prepared.scene.root, prepared);
  Scene* scene = Build(world, assets, prepared, file, -1, errors);
  if (scene) world.ActivateScene(*scene);
  return scene;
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
