/*
 * Builds one content file in a throwaway world and returns the errors that turn up. Check reads
 * the text and derives a key relative to the asset root; CheckText parses it and picks the check
 * by file name, so that a scene, for instance, goes through SceneLoader::Build as in a real load.
 * Nothing is activated, and the world dies with the call, so one check leaves no world state
 * behind for the next.
 */
#include "engine/scene/scene_checker.h"

#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/build_list.h"
#include "engine/scene/data_parser.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// The path relative to the asset root when the file lies inside it, for cache keys and cycles.
std::string KeyOf(const std::filesystem::path& file, const std::filesystem::path& root) {
  // With the root "assets", the file "assets/levels/a.scene.yaml" gives "levels/a.scene.yaml". A
  // file outside the root gives a path that begins with "..", and then keeps the spelling it came
  // with.
  std::error_code ec;
  const auto abs = std::filesystem::weakly_canonical(file, ec);
  const auto absRoot = std::filesystem::weakly_canonical(root, ec);
  const std::string rel = abs.lexically_relative(absRoot).generic_string();
  if (!ec && !rel.empty() && !rel.starts_with("..")) return rel;
  return file.generic_string();
}

}  // namespace

LoadErrors SceneChecker::Check(const std::filesystem::path& file, const std::filesystem::path& assetRoot) {
  const std::string name = file.generic_string();
  std::string text;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec) || !DataParser::ReadText(file, text))
    return {{name, 0, 0, "cannot read the file"}};
  // Files under the asset root are known by their place there (templates that include
  // themselves are caught by it); errors name them as the user wrote them.
  const std::string key = KeyOf(file, assetRoot);
  LoadErrors errors = CheckText(text, key, assetRoot);
  for (LoadError& e : errors)
    if (e.file == key) e.file = name;
  return errors;
}

LoadErrors SceneChecker::CheckText(std::string_view text, const std::string& name,
                                   const std::filesystem::path& assetRoot) {
  ParsedFile parsed = DataParser::Parse(text, name);
  // Text that yields no root node is answered with the parser's errors before a world is made.
  if (!parsed.root) return parsed.errors;
  LoadErrors errors;
  World world;
  AssetDatabase& assets = world.AddSystem<AssetDatabase>(assetRoot);
  const std::string fileName = std::filesystem::path(name).filename().string();

  // Just the last part of the name counts, so "levels/build.yaml" is checked as a build list too.
  if (fileName == "build.yaml") {
    BuildList list;
    if (BuildList::FromParsed(parsed, list, errors)) {
      for (const BuildList::Entry& e : list.entries())
        if (!std::filesystem::is_regular_file(assetRoot / e.path))
          errors.push_back({name, 0, 0, "scene '" + e.name + "': no file " + e.path + " under assets/"});
    }
  } else if (fileName.ends_with(".scene.yaml")) {
    PreparedScene prepared;
    // parsed is moved from here, so the tree must be reached through prepared.scene.root
    // afterwards.
    prepared.scene = std::move(parsed);
    ScenePreparer::PrefetchDependencies(assetRoot, *prepared.scene.root, prepared);
    (void)SceneLoader::Build(world, assets, prepared, "check", -1, errors);
  } else if (fileName.ends_with(".template.yaml")) {
    if (!parsed.root->isMap()) {
      errors.push_back({name, parsed.root->line, parsed.root->column, "a template holds one root object (a map)"});
      return errors;
    }
    Template t;
    t.SetData(parsed.root);
    t.SetAssetPath(name);
    Scene& scene = world.CreateScene("check");
    // Stands in for the holder that SceneLoader::InstantiateAt gives a template's root as its
    // parent.
    GameObject& holder = world.CreateGameObjectIn(scene, "check", nullptr);
    SceneBuilder builder(world, assets, scene, &holder);
    builder.AddTemplate(t);
    builder.Run();
    // Copied, because the builder goes away at the end of this branch.
    errors = builder.errors();
  } else if (fileName.ends_with(".asset.yaml")) {
    (void)assets.Create(parsed, errors);
  } else {
    errors.push_back({name, 0, 0, "unknown kind of file (expected *.scene.yaml, *.template.yaml, *.asset.yaml or build.yaml)"});
  }
  return errors;
}

}  // namespace engine
