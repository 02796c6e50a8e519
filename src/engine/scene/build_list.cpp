/*
 * Turns a parsed build file into an ordered list of scenes. Load parses the file and passes it to
 * FromParsed, which checks each entry and goes on after a bad one, so one run can report errors in
 * several entries. The finished list replaces `out` only when no error was added.
 */
#include "engine/scene/build_list.h"

#include "engine/scene/asset_path.h"
#include "engine/scene/data_parser.h"

namespace engine {

bool BuildList::Load(const std::filesystem::path& file, BuildList& out, LoadErrors& errors) {
  return FromParsed(DataParser::ReadAndParse(file, file.string()), out, errors);
}

bool BuildList::FromParsed(const ParsedFile& file, BuildList& out, LoadErrors& errors) {
  const std::size_t before = errors.size();
  auto fail = [&](const DataNode& at, std::string reason) {
    errors.push_back({file.file, at.line, at.column, std::move(reason)});
  };
  if (!file.root) {
    errors.insert(errors.end(), file.errors.begin(), file.errors.end());
    return false;
  }
  const DataNode* scenes = file.root->Find("scenes");
  if (!scenes || !scenes->isSequence()) {
    fail(*file.root, "the build list is a map with 'scenes:' listing {name, path}");
    return false;
  }
  BuildList list;
  for (const DataNode& e : scenes->items) {
    const DataNode* name = e.Find("name");
    const DataNode* path = e.Find("path");
    if (!name || !path || !name->isScalar() || !path->isScalar()) {
      fail(e, "a build list entry needs a name and a path");
      continue;
    }
    for (const DataNode& k : e.keys)
      if (k.text != "name" && k.text != "path") fail(k, "unknown key '" + k.text + "' in a build list entry");
    std::string key, reason;
    if (!AssetPath::Normalize(path->text, key, reason)) {
      fail(*path, reason);
      continue;
    }
    // The duplicate is still added to the local list, but the recorded error makes the whole load
    // fail below.
    if (list.IndexOf(name->text) >= 0) fail(*name, "scene name '" + name->text + "' appears twice");
    list.Add(name->text, key);
  }
  // Compared with the count on entry because the caller's list may already hold errors from
  // elsewhere.
  if (errors.size() != before) return false;
  out = std::move(list);
  return true;
}

const BuildList::Entry* BuildList::at(int index) const {
  // Covers IndexOf's -1 too, so at(IndexOf(name)) gives null for an unknown scene name.
  if (index < 0 || index >= count()) return nullptr;
  return &entries_[static_cast<std::size_t>(index)];
}

int BuildList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
