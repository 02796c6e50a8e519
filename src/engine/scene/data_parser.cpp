#include "engine/scene/data_parser.h"

#include "engine/scene/data_text_check.h"

#include <fmt/format.h>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <thread>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Aborts the parse from inside the event handler.
struct Stop {};

// Copies a subtree with a work list rather than recursion: an alias may copy a deep tree.
void CopyTree(const DataNode& from, DataNode& to) {
  std::vector<std::pair<const DataNode*, DataNode*>> work{{&from, &to}};
  while (!work.empty()) {
    const auto [src, dst] = work.back();
    work.pop_back();
    dst->kind = src->kind;
    dst->plain = src->plain;
    dst->line = src->line;
    dst->column = src->column;
    dst->text = src->text;
    dst->keys = src->keys;  // keys are scalars
    dst->items.resize(src->items.size());
    for (std::size_t i = 0; i < src->items.size(); ++i) work.emplace_back(&src->items[i], &dst->items[i]);
  }
}

// Builds the tree straight from the parser's events: much faster than yaml-cpp's node graph.
// Aliases are expanded as they come, so the limits count what they expand to: every value
// placed (aliases' copies and the anchors' saved copies included) comes out of one budget, and
// an alias's nesting adds to the nesting where it is used.
class TreeBuilder : public YAML::EventHandler {
 public:
  TreeBuilder(const std::string& file, LoadErrors& errors, std::size_t budget)
      : file_(file), errors_(errors), budget_(budget) {}

  DataNode root;
  bool started = false;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& m, YAML::anchor_t anchor) override {
    DataNode& n = Place(m, false);
    n.kind = DataNode::Kind::Null;
    Remember(m, anchor, n, 1, 0);
    Placed(0);
  }

  void OnAlias(const YAML::Mark& m, YAML::anchor_t anchor) override {
    auto it = anchors_.find(anchor);
    if (it == anchors_.end()) Fail(m, "unknown alias");
    const Anchor& a = it->second;
    if (static_cast<int>(stack_.size()) + a.height > DataParser::kMaxDepth)
      Fail(m, "this alias expands to data nested deeper than " + std::to_string(DataParser::kMaxDepth) + " levels");
    DataNode& n = Place(m, false);
    Charge(m, a.count - 1);
    const int line = n.line, column = n.column;
    CopyTree(a.node, n);
    n.line = line;
    n.column = column;
    Placed(a.height);
  }

  void OnScalar(const YAML::Mark& m, const std::string& tag, YAML::anchor_t anchor, const std::string& value) override {
    DataNode& n = Place(m, true);
    n.kind = DataNode::Kind::Scalar;
    n.plain = tag != "!";
    n.text = value;
    if (keyed_) CheckKey(m, n);
    else Remember(m, anchor, n, 1, 0);
    Placed(0);
  }

  void OnSequenceStart(const YAML::Mark& m, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Open(m, DataNode::Kind::Sequence, anchor);
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapStart(const YAML::Mark& m, const std::string&, YAML::anchor_t anchor, YAML::EmitterStyle::value) override {
    Open(m, DataNode::Kind::Map, anchor);
  }
  void OnMapEnd() override { Close(); }

 private:
  struct Frame {
    DataNode* node;
    bool wantKey;  // maps: the next event is a key
    YAML::anchor_t anchor;
    std::size_t placedAtStart;
    YAML::Mark mark;
    int height;  // levels of nesting below this node so far
  };
  struct Anchor {
    DataNode node;
    std::size_t count;  // values in the subtree, itself included
    int height;         // levels of maps and sequences it holds
  };

  [[noreturn]] void Fail(const YAML::Mark& m, std::string reason) {
    errors_.push_back({file_, m.line + 1, m.column + 1, std::move(reason)});
    throw Stop{};
  }

  void Charge(const YAML::Mark& m, std::size_t values) {
    if (values > budget_) Fail(m, "the file expands to too many values (aliases)");
    budget_ -= values;
    placed_ += values;
  }

  // The node the next value goes into; `scalar` tells whether a map key is acceptable.
  DataNode& Place(const YAML::Mark& m, bool scalar) {
    Charge(m, 1);
    keyed_ = false;
    DataNode* n = nullptr;
    if (stack_.empty()) {
      if (started) Fail(m, "more than one value at the top of the file");
      started = true;
      n = &root;
    } else {
      Frame& top = stack_.back();
      if (top.node->kind == DataNode::Kind::Sequence) {
        n = &top.node->items.emplace_back();
      } else if (top.wantKey) {
        if (!scalar) Fail(m, "a map key must be a plain name");
        n = &top.node->keys.emplace_back();
        keyed_ = true;
      } else {
        n = &top.node->items.emplace_back();
      }
    }
    n->line = m.line + 1;
    n->column = m.column + 1;
    return *n;
  }

  // After a complete value `height` levels deep: maps alternate between keys and values.
  void Placed(int height) {
    if (stack_.empty()) return;
    Frame& top = stack_.back();
    top.height = std::max(top.height, height);
    if (top.node->kind == DataNode::Kind::Map) top.wantKey = !top.wantKey;
  }

  void CheckKey(const YAML::Mark& m, const DataNode& key) {
    const DataNode& map = *stack_.back().node;
    for (std::size_t i = 0; i + 1 < map.keys.size(); ++i)
      if (map.keys[i].text == key.text) Fail(m, "key '" + key.text + "' appears twice");
  }

  // The saved copy costs as much as the values it holds.
  void Remember(const YAML::Mark& m, YAML::anchor_t anchor, const DataNode& n, std::size_t count, int height) {
    if (anchor == YAML::NullAnchor) return;
    Charge(m, count);
    placed_ -= count;  // a saved copy is not part of the tree
    Anchor& a = anchors_[anchor];
    a.node = DataNode();
    CopyTree(n, a.node);
    a.count = count;
    a.height = height;
  }

  void Open(const YAML::Mark& m, DataNode::Kind kind, YAML::anchor_t anchor) {
    DataNode& n = Place(m, false);
    n.kind = kind;
    if (static_cast<int>(stack_.size()) >= DataParser::kMaxDepth)
      Fail(m, "data nested deeper than " + std::to_string(DataParser::kMaxDepth) + " levels");
    stack_.push_back({&n, true, anchor, placed_, m, 0});
  }

  void Close() {
    const Frame f = stack_.back();
    stack_.pop_back();
    const int height = f.height + 1;
    if (f.anchor != YAML::NullAnchor) Remember(f.mark, f.anchor, *f.node, 1 + placed_ - f.placedAtStart, height);
    Placed(height);
  }

  const std::string& file_;
  LoadErrors& errors_;
  std::size_t budget_;      // values left: aliases can multiply a small text into a huge tree
  std::size_t placed_ = 0;  // values in the tree so far, alias expansions included
  std::vector<Frame> stack_;
  std::unordered_map<YAML::anchor_t, Anchor> anchors_;
  bool keyed_ = false;
};

}  // namespace

namespace {

// One parse of the whole text on this thread.
void ParseWhole(std::string_view text, ParsedFile& out) {
  try {
    std::istringstream in{std::string(text)};
    YAML::Parser parser(in);
    TreeBuilder builder(out.file, out.errors, std::min(2 * text.size() + 1024, DataParser::kMaxValues));
    parser.HandleNextDocument(builder);
    out.root = std::make_shared<DataNode>(std::move(builder.root));
  } catch (const Stop&) {
  } catch (const std::bad_alloc&) {
    out.errors.push_back({out.file, 0, 0, "not enough memory to read the file"});
  } catch (const YAML::Exception& e) {
    out.errors.push_back({out.file, e.mark.line + 1, e.mark.column + 1, "bad YAML: " + e.msg});
  } catch (const std::exception& e) {
    out.errors.push_back({out.file, 1, 1, std::string("bad YAML: ") + e.what()});
  }
}

void ShiftLines(DataNode& n, int by) {
  if (n.line > 0) n.line += by;
  for (DataNode& k : n.keys) k.line += by;
  for (DataNode& i : n.items) ShiftLines(i, by);
}

bool Blank(std::string_view line) {
  const std::size_t i = line.find_first_not_of(' ');
  return i == std::string_view::npos || line[i] == '#' || line[i] == '\r';
}

// Where a big scene file can be cut: it is "objects:" and a block list, and nothing else at
// the top level. Returns the offsets and line numbers (1-based) of the list's items.
bool FindItems(std::string_view text, std::vector<std::pair<std::size_t, int>>& items, int& headerLine) {
  std::size_t pos = 0;
  int line = 0;
  std::string prefix;
  bool header = false;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(pos, end - pos);
    ++line;
    if (!Blank(l)) {
      if (!header) {
        if (l != "objects:" && l != "objects:\r") return false;
        header = true;
        headerLine = line;
      } else {
        if (prefix.empty()) {
          const std::size_t indent = l.find_first_not_of(' ');
          if (!l.substr(indent).starts_with("- ")) return false;
          prefix = std::string(l.substr(0, indent + 2));
        }
        if (l.starts_with(prefix)) items.emplace_back(pos, line);
        else if (l[0] != ' ' || l.starts_with("---") || l.starts_with("...")) return false;
      }
    }
    pos = end + 1;
  }
  return header && items.size() > 1;
}

}  // namespace

ParsedFile DataParser::Parse(std::string_view text, std::string file, std::size_t maxThreads) {
  ParsedFile out;
  out.file = std::move(file);
  out.bytes = text.size();
  if (text.size() > kMaxFileBytes) {
    out.errors.push_back({out.file, 0, 0,
                          fmt::format("the file is larger than the {} MiB limit of data files", kMaxFileBytes >> 20)});
    return out;
  }
  if (auto problem = DataTextCheck::NotText(text, out.file)) {
    out.errors.push_back(std::move(*problem));
    return out;
  }
  if (text.size() >= kSliceBytes && maxThreads != 1 && ParseSlices(text, out, maxThreads)) return out;
  ParseWhole(text, out);
  // The reader reports an unclosed bracket as whatever it trips over next.
  if (!out.root && !out.errors.empty())
    if (auto unclosed = DataTextCheck::UnclosedFlow(text, out.file)) out.errors = {std::move(*unclosed)};
  return out;
}

bool DataParser::ParseSlices(std::string_view text, ParsedFile& out, std::size_t maxThreads) {
  std::vector<std::pair<std::size_t, int>> items;
  int headerLine = 0;
  if (!FindItems(text, items, headerLine)) return false;
  std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  if (maxThreads > 0) threads = std::min(threads, maxThreads);
  const std::size_t slices = std::min({threads, text.size() / (kSliceBytes / 2), items.size()});
  if (slices < 2) return false;

  // Cut at the item nearest each share of the text.
  std::vector<std::size_t> cuts{0};
  for (std::size_t s = 1; s < slices; ++s) {
    const std::size_t want = text.size() * s / slices;
    std::size_t i = cuts.back() + 1;
    while (i < items.size() && items[i].first < want) ++i;
    if (i < items.size()) cuts.push_back(i);
  }
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<ParsedFile> parts(cuts.size());
  std::vector<std::thread> workers;
  for (std::size_t s = 0; s < cuts.size(); ++s) {
    const std::size_t from = items[cuts[s]].first;
    const std::size_t to = s + 1 < cuts.size() ? items[cuts[s + 1]].first : text.size();
    parts[s].file = out.file;
    auto work = [&parts, s, slice = "objects:\n" + std::string(text.substr(from, to - from))] {
      ParseWhole(slice, parts[s]);
    };
    if (s + 1 < cuts.size()) workers.emplace_back(work);
    else work();
  }
  for (std::thread& t : workers) t.join();

  auto root = std::make_shared<DataNode>();
  root->kind = DataNode::Kind::Map;
  root->line = headerLine;
  root->column = 1;
  DataNode& key = root->keys.emplace_back();
  key.kind = DataNode::Kind::Scalar;
  key.text = "objects";
  key.line = headerLine;
  key.column = 1;
  DataNode& list = root->items.emplace_back();
  list.kind = DataNode::Kind::Sequence;
  for (std::size_t s = 0; s < parts.size(); ++s) {
    // Anything odd (a cut through a quoted text, an alias to another slice): parse it whole.
    const DataNode* objects = parts[s].root ? parts[s].root->Find("objects") : nullptr;
    if (!parts[s].errors.empty() || !objects || !objects->isSequence() || parts[s].root->keys.size() != 1) return false;
  }
  for (std::size_t s = 0; s < parts.size(); ++s) {
    const int shift = items[cuts[s]].second - 2;  // the slice's line 2 is this item's line
    DataNode& objects = const_cast<DataNode&>(*parts[s].root->Find("objects"));
    if (s == 0) {
      list.line = objects.line + shift;
      list.column = objects.column;
    }
    for (DataNode& o : objects.items) {
      ShiftLines(o, shift);
      list.items.push_back(std::move(o));
    }
  }
  out.root = std::move(root);
  return true;
}

bool DataParser::ReadText(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte past the limit is enough for Parse to refuse it; a huge file is never read whole.
  std::string text;
  char chunk[64 * 1024];
  while (text.size() <= kMaxFileBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return false;
  if (text.size() > kMaxFileBytes + 1) text.resize(kMaxFileBytes + 1);
  out = std::move(text);
  return true;
}

ParsedFile DataParser::ReadAndParse(const std::filesystem::path& path, std::string file) {
  std::string text;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec) || !ReadText(path, text)) {
    ParsedFile out;
    out.file = std::move(file);
    out.errors.push_back({out.file, 0, 0, "cannot read the file"});
    return out;
  }
  return Parse(text, std::move(file));
}

}  // namespace engine
