/*
 * Turns the indented text of a prefab into a flat list of objects and makes widget trees from that
 * list. Parse checks the indentation and hands each object line to ParseObjectLine, which splits
 * it into words and applies them from left to right. A bad word throws ParseError, which Parse
 * catches and reports with the line number. Scroll view contents are paths to objects on later
 * lines, so they wait in a pending list until the text is read. Build creates the objects parents
 * first, then links contents and shapes in a second pass.
 */
#include "orbit/platform/gui/PrefabBuilder.hpp"

#include <atomic>
#include <charconv>
#include <optional>
#include <vector>

#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/gui/SpriteNames.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"
#include "orbit/text/NumberText.hpp"
#include "orbit/text/Split.hpp"

namespace orbit {

namespace {

using gui::ComponentKind;
using gui::GameObject;
using gui::WidgetNode;

struct Token {
  std::string key;  // empty for a bare word
  std::string value;
};

class ParseError {
 public:
  explicit ParseError(std::string message) : message(std::move(message)) {}
  std::string message;
};

// Reads a possibly quoted word; quotes allow blanks, \" and \\ inside.
std::string ReadWord(std::string_view line, size_t& at) {
  std::string word;
  if (at < line.size() && line[at] == '"') {
    ++at;
    while (at < line.size() && line[at] != '"') {
      // The character after a backslash is taken as it stands, so an escaped quote does not end
      // the word. A backslash at the very end of the line leaves the quote unclosed.
      if (line[at] == '\\' && at + 1 < line.size()) ++at;
      word.push_back(line[at++]);
    }
    if (at >= line.size()) throw ParseError("unclosed quote");
    ++at;
    return word;
  }
  while (at < line.size() && line[at] != ' ' && line[at] != '=') word.push_back(line[at++]);
  return word;
}

// Bar Image fill=0.5 gives two bare words and one token with the key fill. Each round consumes at
// least one character, a stray '=' included, so the loop ends.
std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t at = 0;
  while (true) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) break;
    Token token;
    token.value = ReadWord(line, at);
    if (at < line.size() && line[at] == '=') {
      ++at;
      token.key = std::move(token.value);
      token.value = ReadWord(line, at);
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// 12px ends early and is refused. An empty text, a leading blank or plus sign and a value out of
// range for T are refused too.
template <class T>
T ParseNumber(std::string_view text, const char* what) {
  T value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw ParseError("not " + std::string(what) + ": '" + std::string(text) + "'");
  }
  return value;
}

float ParseFloat(std::string_view text) {
  return ParseNumber<float>(text, "a number");
}

int64_t ParseInt(const std::string& text) {
  return ParseNumber<int64_t>(text, "a whole number");
}

bool ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  throw ParseError("not true or false: '" + text + "'");
}

// Reads the digits in pairs: #FF8000 gives 255, 128, 0 and, with no fourth pair, an alpha of 255.
// The length is checked before hex runs, so a pair can't reach past the text.
Color ParseColor(const std::string& text) {
  auto hex = [&](size_t at) -> uint8_t {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    if (ec != std::errc() || end != text.data() + at + 2) throw ParseError("bad colour " + text);
    return static_cast<uint8_t>(value);
  };
  if (text.size() != 7 && text.size() != 9) throw ParseError("colour is #RRGGBB[AA]: " + text);
  if (text[0] != '#') throw ParseError("colour is #RRGGBB[AA]: " + text);
  return Color{hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : uint8_t{255}};
}

// A missing z stays 0, so 10,-4 gives (10, -4, 0). The count is checked before the loop because
// parts has room for three.
gui::Vec3 ParsePosition(const std::string& text) {
  SplitView pieces(text, ',');
  if (pieces.size() < 2 || pieces.size() > 3) throw ParseError("position is x,y or x,y,z: " + text);
  float parts[3] = {0, 0, 0};
  size_t count = 0;
  for (std::string_view piece : pieces) parts[count++] = ParseFloat(piece);
  return {parts[0], parts[1], parts[2]};
}

// One key=value of a prefab line; the scroll view's content is a path resolved once the whole
// prefab is read, and an image's names are the object's until the scene names them at a build.
struct Attribute {
  const std::string& key;
  const std::string& value;
  std::string& scrollContent;
  PrefabTemplate::Object& object;
};

// The attributes of each component; false for a key the component does not know.
bool Set(gui::TextState& s, const Attribute& a) {
  // The comma operator assigns first and then yields true. False is left for an unknown key, while
  // a known key with a malformed value throws from its parser.
  if (a.key == "text") return s.text = a.value, true;
  if (a.key == "color") return s.color = ParseColor(a.value), true;
  return false;
}
bool Set(gui::ImageState& s, const Attribute& a) {
  // Either name may come first; the image shows the pair as it stands after each.
  if (a.key == "atlas") return a.object.atlas = a.value, a.object.hasSprite = true;
  if (a.key == "sprite") return a.object.sprite = a.value, a.object.hasSprite = true;
  if (a.key == "color") return s.color = ParseColor(a.value), true;
  if (a.key == "fill") return s.fillAmount = ParseFloat(a.value), true;
  return false;
}
bool Set(gui::ButtonState& s, const Attribute& a) {
  if (a.key == "call") return s.call = a.value, true;
  return false;
}
bool Set(gui::ToggleState& s, const Attribute& a) {
  if (a.key == "on") return s.isOn = ParseBool(a.value), true;
  if (a.key == "group") return s.group = a.value, true;
  if (a.key == "call") return s.call = a.value, true;
  return false;
}
bool Set(gui::SliderState& s, const Attribute& a) {
  if (a.key == "value") return s.value = ParseFloat(a.value), true;
  if (a.key == "min") return s.minValue = ParseFloat(a.value), true;
  if (a.key == "max") return s.maxValue = ParseFloat(a.value), true;
  if (a.key == "call") return s.call = a.value, true;
  return false;
}
bool Set(gui::InputFieldState& s, const Attribute& a) {
  if (a.key == "text") return s.text = a.value, true;
  if (a.key == "placeholder") return s.placeholder = a.value, true;
  if (a.key == "call") return s.call = a.value, true;
  return false;
}
// The path goes back to ParseObjectLine instead of into the state, because the objects it leads to
// have not been read yet.
bool Set(gui::ScrollRectState&, const Attribute& a) {
  if (a.key == "content") return a.scrollContent = a.value, true;
  return false;
}
bool Set(gui::TimerState& s, const Attribute& a) {
  if (a.key == "duration") return s.durationMs = ParseInt(a.value), true;
  if (a.key == "update") return s.onUpdate = a.value, true;
  if (a.key == "end") return s.onEnd = a.value, true;
  return false;
}
bool Set(gui::BarcodeCamState& s, const Attribute& a) {
  if (a.key == "content") return s.content = a.value, true;
  return false;
}

// Applies one key=value to the component named last on the line (or to the object).
void Apply(PrefabTemplate::Object& object, std::optional<ComponentKind> kind, const Token& t,
           std::string& scrollContent) {
  WidgetNode& node = object.state;
  const std::string& k = t.key;
  const std::string& v = t.value;
  // Until a component is named, attributes belong to the object. After that, pos and layer are
  // offered to the component and no longer reach the object.
  if (!kind) {
    if (k == "pos") return void(node.localPosition = ParsePosition(v));
    if (k == "layer") return void(node.layer = static_cast<int>(ParseInt(v)));
  } else {
    Attribute attribute{k, v, scrollContent, object};
    // The type of the component's state picks the Set overload. When Set answers false, control
    // falls through to the throw below, so an unknown key is reported instead of being dropped.
    if (gui::VisitComponent(node, *kind, [&](auto& slot) {
          auto* state = gui::ComponentIn(slot);
          return state != nullptr && Set(*state, attribute);
        })) {
      return;
    }
  }
  throw ParseError("unknown attribute '" + k + "'" +
                   (kind ? " of " + std::string(gui::ComponentKindName(*kind)) : " of an object"));
}

bool AddComponent(WidgetNode& node, ComponentKind kind) {
  return gui::VisitComponent(node, kind, [](auto& slot) {
    if (slot.has_value()) return false;
    slot.emplace();
    return true;
  });
}

// The line number is kept because a bad path shows up only after the last line is read, yet the
// error has to name the scroll view's line.
struct PendingContent {
  uint32_t scroll;
  std::string path;
  int line;
};

// stack[0] stands for the parent the tree is built under; stack[d + 1] is the index of the
// last object read at depth d.
void ParseObjectLine(PrefabTemplate& prefab, std::string_view body, std::vector<uint32_t>& stack,
                     size_t depth, std::vector<PendingContent>& pending, int lineNo) {
  std::vector<Token> tokens = Tokenize(body);
  if (tokens.empty() || !tokens[0].key.empty()) throw ParseError("a line starts with a name");
  auto index = static_cast<uint32_t>(prefab.objects.size());
  PrefabTemplate::Object& object = prefab.objects.emplace_back();
  object.state.name = std::move(tokens[0].value);
  object.parent = stack[depth];
  if (object.parent != gui::kNoNode) ++prefab.objects[object.parent].children;
  // Forgets deeper objects of earlier lines and records this one at its depth. With a stack of
  // none, 0, 1, 2, object 3 at depth 1 gets parent 0 and leaves none, 0, 3.
  stack.resize(depth + 1);
  stack.push_back(index);
  WidgetNode& node = object.state;
  // Remembers the last component named. In Bar pos=0,4 Image fill=0.5 Button call=Go, the position
  // goes to the object, the fill to the image and the call to the button; hidden is accepted only
  // while this is still empty.
  std::optional<ComponentKind> kind;
  std::string scrollContent;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (!t.key.empty()) {
      Apply(object, kind, t, scrollContent);
    } else if (t.value == "hidden" && !kind) {
      node.activeSelf = false;
    } else if (auto named = gui::ComponentKindFromName(t.value)) {
      if (!AddComponent(node, *named)) throw ParseError("two " + t.value + " on one object");
      kind = named;
    } else {
      throw ParseError("unknown word '" + t.value + "'");
    }
  }
  if (!scrollContent.empty()) pending.push_back({index, scrollContent, lineNo});
}

// A ready form's objects as a tree, for the scene's own search (SysUtil::FindPathIn).
struct TemplateTree {
  using Node = uint32_t;
  static constexpr Node kNone = gui::kNoNode;
  const PrefabTemplate& prefab;
  std::vector<std::vector<uint32_t>> children;
  // Builds the child lists, which the flat form does not hold. Taking the indices upward keeps
  // siblings in the order of the text.
  explicit TemplateTree(const PrefabTemplate& p) : prefab(p), children(p.objects.size()) {
    for (uint32_t i = 0; i < p.objects.size(); ++i) {
      if (p.objects[i].parent != gui::kNoNode) children[p.objects[i].parent].push_back(i);
    }
  }
  size_t Count(Node n) const { return children[n].size(); }
  Node Child(Node n, size_t i) const { return children[n][i]; }
  std::string_view Name(Node n) const { return prefab.objects[n].state.name; }
};

}  // namespace

std::optional<PrefabTemplate> PrefabBuilder::Parse(std::string_view text, std::string& error) {
  PrefabTemplate prefab;
  std::vector<uint32_t> stack{gui::kNoNode};
  std::vector<PendingContent> pending;
  int lineNo = 0;
  auto fail = [&](int line, const std::string& message) {
    error = "line " + FormatNumber(line) + ": " + message;
    return std::nullopt;
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    // With CRLF line ends the carriage return would otherwise become part of the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos || line[indent] == '#') continue;
    if (line[indent] == '\t') return fail(lineNo, "indent with spaces, not tabs");
    if (indent % 2 != 0) return fail(lineNo, "indent by two spaces per level");
    size_t depth = indent / 2;
    bool hasRoot = !prefab.objects.empty();
    if (depth == 0 && hasRoot) return fail(lineNo, "a prefab has one root");
    if (depth > 0 && !hasRoot) return fail(lineNo, "the first object is the root");
    // The stack is one entry longer than the number of levels open below the root's parent: after
    // an object at depth 1 it has three entries, so depth 2 passes and depth 3 fails. This also
    // keeps stack[depth] in range in ParseObjectLine.
    if (depth >= stack.size()) return fail(lineNo, "indented more than one level below its parent");
    try {
      ParseObjectLine(prefab, line.substr(indent), stack, depth, pending, lineNo);
    } catch (const ParseError& e) {
      return fail(lineNo, e.message);
    }
  }
  if (prefab.objects.empty()) return fail(lineNo, "no object");
  // Each form takes a run of numbers, one per object: three objects starting at 1 leave 4 for the
  // next form. Counting from 1 keeps 0 free to mean no shape, and the atomic add keeps runs apart
  // when texts are read on several threads.
  static std::atomic<uint64_t> nextShape{1};
  prefab.shapes = nextShape.fetch_add(prefab.objects.size());
  if (!pending.empty()) {
    TemplateTree tree(prefab);
    for (const PendingContent& p : pending) {
      uint32_t content = SysUtil::FindPathIn(tree, p.scroll, p.path);
      if (content == gui::kNoNode) {
        return fail(p.line, "no content '" + p.path + "' below the scroll view");
      }
      prefab.objects[p.scroll].content = content;
    }
  }
  return prefab;
}

// Needs at least one object, which Parse ensures. The handles in made run parallel to
// prefab.objects, so an index in the form also finds the handle, and a parent is made before its
// children look it up. A nil parent gives a root.
GameObject PrefabBuilder::Build(gui::Scene& scene, const PrefabTemplate& prefab,
                                GameObject parent) {
  std::vector<GameObject> made;
  made.reserve(prefab.objects.size());
  for (const PrefabTemplate::Object& object : prefab.objects) {
    GameObject under = object.parent == gui::kNoNode ? parent : made[object.parent];
    GameObject built = scene.Create(object.state.name, under);
    WidgetNode& node = *built.Node();
    node.activeSelf = object.state.activeSelf;
    node.layer = object.state.layer;
    node.localPosition = object.state.localPosition;
    std::apply([&](auto... slot) { ((node.*slot = object.state.*slot), ...); },
               gui::kComponentSlots);
    // This has to follow the copying of the slots, which creates node.image. Only an image's
    // attributes set hasSprite, so the image is there.
    if (object.hasSprite) node.image->sprite = scene.Sprites().Intern(object.atlas, object.sprite);
    node.children.reserve(object.children);
    made.push_back(built);
  }
  // A content object can come later in the list than its scroll view, so its handle is certain to
  // exist only after the first pass.
  for (size_t i = 0; i < prefab.objects.size(); ++i) {
    uint32_t content = prefab.objects[i].content;
    if (content != gui::kNoNode) made[i].Node()->scrollRect->content = made[content];
    // Once every object is linked (a link takes the shape of the objects above).
    if (prefab.shapes != 0) made[i].Node()->shape = prefab.shapes + i;
  }
  return made.front();
}

GameObject PrefabBuilder::Build(gui::Scene& scene, std::string_view text, GameObject parent,
                                std::string& error) {
  // The text is read to its end before the scene is touched, so an error on the last line leaves
  // no half-built tree.
  std::optional<PrefabTemplate> prefab = Parse(text, error);
  return prefab ? Build(scene, *prefab, parent) : GameObject();
}

}  // namespace orbit
