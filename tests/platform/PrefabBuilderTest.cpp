/*
 * Turns indented prefab text into scene objects and checks the result, the error texts and the
 * ways a prefab is stored and searched. The fixture's Build goes from text to a root object or, on
 * a mistake, to a nil object plus a message with its line number. Further tests compare the
 * compiled-in prefabs with the source tree and follow cached child paths through clones. The last
 * ones cover the library that maps an id to its text and to a parsed form made on first load.
 */
#include "orbit/platform/gui/PrefabBuilder.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/headless/ManualClock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/PrefabLibrary.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/gui/ScrollRect.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Timer.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/platform/services/Clock.hpp"
#include "orbit/platform/services/Log.hpp"

namespace orbit {
namespace {

using gui::GameObject;

// The scene is constructed from the log and the clock, and members are initialised in the order
// they are declared, so those two must stay above it.
struct Prefabs : ::testing::Test {
  GameObject Build(std::string_view text) {
    // Cleared so that a message found afterwards belongs to this build and not to an earlier one
    // in the same test.
    error.clear();
    return PrefabBuilder::Build(scene, text, {}, error);
  }
  // Finds a descendant at any depth by name alone, so the sample trees use distinct names for the
  // objects they look up this way.
  GameObject At(GameObject root, std::string_view name) { return SysUtil::FindChild(root, name); }

  CapturedLog log;
  ManualClock clock;
  gui::Scene scene{log, clock};
  std::string error;
};

TEST_F(Prefabs, BuildsTheTreeWithItsComponents) {
  // Two spaces make one level, and the comment and the blank line are skipped without ending the
  // tree: Bar, after the blank line, is still a child of the root.
  GameObject root = Build(R"(# a comment
UI_Sample pos=10,20
  Title Text text="Hello world" color=#FF000080
  Icon Image atlas=Assets/Icons sprite=icon_1 fill=0.25
  Music Toggle on=true group=Settings call=onToggleMusic
  Speed Slider min=0 max=2 value=0.5
  Name InputField placeholder="Your name"

  Bar Timer duration=1500 update=onStep end=onEnd
  List ScrollRect content=Viewport|Content
    Viewport
      Content
        Row Button call=onRow
  Secret hidden pos=1,2,3
)");
  ASSERT_FALSE(root.IsNil()) << error;
  EXPECT_EQ(root.Name(), "UI_Sample");
  EXPECT_EQ(root.LocalPosition(), (gui::Vec3{10, 20, 0}));
  // Only direct children count: Viewport, Content and Row are nested below List and are left out.
  EXPECT_EQ(root.ChildCount(), 8u);
  EXPECT_EQ(At(root, "Title").Get<gui::Text>().GetText(), "Hello world");
  // The last two digits are alpha: 0x80 is 128.
  EXPECT_EQ(At(root, "Title").Get<gui::Text>().GetColor(), (Color{255, 0, 0, 128}));
  auto icon = At(root, "Icon").Get<gui::Image>();
  EXPECT_EQ(icon.Atlas(), "Assets/Icons");
  EXPECT_EQ(icon.Sprite(), "icon_1");
  EXPECT_FLOAT_EQ(icon.FillAmount(), 0.25f);
  auto music = At(root, "Music").Get<gui::Toggle>();
  EXPECT_TRUE(music.IsOn());
  EXPECT_EQ(music.Group(), "Settings");
  // The prefab stores the handler's name as text.
  EXPECT_EQ(music.state()->call, "onToggleMusic");
  EXPECT_FLOAT_EQ(At(root, "Speed").Get<gui::Slider>().MaxValue(), 2);
  EXPECT_EQ(At(root, "Name").Get<gui::InputField>().Placeholder(), "Your name");
  EXPECT_EQ(At(root, "Bar").Get<gui::Timer>().DurationMs(), 1500);
  // The content path is relative to the scroll view and names objects written on later lines, so
  // it can be resolved only once the subtree has been read.
  EXPECT_EQ(At(root, "List").Get<gui::ScrollRect>().Content(), At(root, "Content"));
  EXPECT_EQ(At(root, "Row").Parent(), At(root, "Content"));
  // A hidden object is still built, and its position is still applied.
  EXPECT_FALSE(At(root, "Secret").ActiveSelf());
  EXPECT_EQ(At(root, "Secret").LocalPosition(), (gui::Vec3{1, 2, 3}));
}

TEST_F(Prefabs, AnImagesAtlasAndSpriteMayComeInEitherOrderAndRepeat) {
  // C names its atlas twice with the sprite in between. The last atlas wins and the sprite is
  // kept, so the pair can't be resolved while the attributes are still being read.
  GameObject root = Build(R"(Root
  A Image sprite=icon_1 atlas=Assets/Icons
  B Image atlas=Assets/Icons sprite=icon_1
  C Image atlas=Assets/Other sprite=icon_2 atlas=Assets/Icons
  D Image atlas=Assets/Icons
)");
  ASSERT_FALSE(root.IsNil()) << error;
  for (const char* name : {"A", "B"}) {
    auto image = At(root, name).Get<gui::Image>();
    EXPECT_EQ(image.Atlas(), "Assets/Icons") << name;
    EXPECT_EQ(image.Sprite(), "icon_1") << name;
  }
  // Images naming the same sprite share the scene's one entry of it.
  EXPECT_EQ(At(root, "A").Get<gui::Image>().state()->sprite,
            At(root, "B").Get<gui::Image>().state()->sprite);
  EXPECT_EQ(At(root, "C").Get<gui::Image>().Atlas(), "Assets/Icons");
  EXPECT_EQ(At(root, "C").Get<gui::Image>().Sprite(), "icon_2");
  EXPECT_EQ(At(root, "D").Get<gui::Image>().Sprite(), "");
}

TEST_F(Prefabs, AMistakeNamesItsLineAndBuildsNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"Root\n\tChild", "line 2: indent with spaces, not tabs"},
      {"Root\n Child", "line 2: indent by two spaces per level"},
      {"Root\n    Child", "line 2: indented more than one level below its parent"},
      {"  Child", "line 1: the first object is the root"},
      {"Root\nOther", "line 2: a prefab has one root"},
      {"Root\n  Label Txt", "line 2: unknown word 'Txt'"},
      {"Root\n  Label Text size=3", "line 2: unknown attribute 'size' of Text"},
      {"Root colour=#FFFFFF", "line 1: unknown attribute 'colour' of an object"},
      {"Root\n  Bar Slider max=lots", "line 2: not a number: 'lots'"},
      {"Root pos=1", "line 1: position is x,y or x,y,z: 1"},
      {"Root pos=1,2,3,4", "line 1: position is x,y or x,y,z: 1,2,3,4"},
      {"Root pos=1,,3", "line 1: not a number: ''"},
      {"Root\n  Label Text text=\"open", "line 2: unclosed quote"},
      {"Root\n  Label Text Text", "line 2: two Text on one object"},
      {"Root\n  Pick Toggle on=yes", "line 2: not true or false: 'yes'"},
      {"Root\n  List ScrollRect content=Nowhere",
       "line 2: no content 'Nowhere' below the scroll view"},
      {"# nothing\n", "line 2: no object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Counted before the build so that the last check can show a failure leaving no objects
    // behind, even when the mistake comes after a valid root line.
    size_t before = scene.LiveObjects();
    EXPECT_TRUE(Build(c.text).IsNil());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(scene.LiveObjects(), before);
  }
}

// Every file under data/prefabs is compiled in under its path, unchanged, and builds.
TEST_F(Prefabs, EveryDataPrefabIsCompiledInAndBuilds) {
  const char* source = std::getenv("ORBIT_SOURCE_DIR");
  // Without the variable there is no source tree to compare with, so the test is skipped, not
  // failed.
  if (source == nullptr) GTEST_SKIP() << "ORBIT_SOURCE_DIR is set by ctest";
  std::filesystem::path dir = std::filesystem::path(source) / "data" / "prefabs";
  std::map<std::string, std::string> files;
  // If the directory doesn't exist the map stays empty, and the comparison below then requires
  // that no prefabs are compiled in either.
  if (std::filesystem::exists(dir)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.starts_with(".") || name.ends_with(".md")) continue;
      // The generic form uses forward slashes on every platform, which keeps the ids independent
      // of where the test runs.
      std::string id = std::filesystem::relative(entry.path(), dir).generic_string();
      // The suffix is seven characters long, so Menu/Sample.prefab becomes Menu/Sample. A file
      // with another extension keeps its full name as its id.
      if (id.ends_with(".prefab")) id.resize(id.size() - 7);
      // Binary mode prevents newline translation, so the texts are compared byte for byte.
      std::ifstream in(entry.path(), std::ios::binary);
      files[id] = (std::ostringstream() << in.rdbuf()).str();
    }
  }
  std::map<std::string, std::string> compiled;
  for (const PrefabSource& p : CompiledPrefabs()) compiled[std::string(p.id)] = std::string(p.text);
  // Comparing whole maps catches a file that was not compiled in, a compiled entry whose file is
  // gone, and a text that differs.
  EXPECT_EQ(compiled, files);
  for (const auto& [id, text] : compiled) {
    EXPECT_FALSE(Build(text).IsNil()) << id << ": " << error;
  }
}

// A path followed with a PathCache below copies of one prefab object (the rows of a list): the
// first copy is searched by name and the others follow the child positions it found, while every
// change to a copy's tree (which would make those positions wrong) sends its search back to the
// names. Each case changes a fresh clone so that the kept positions would give another answer.
TEST_F(Prefabs, AKeptPathHoldsForCopiesOfItsShapeAndIsSearchedAgainInAChangedTree) {
  // A's Value is at child positions 0, 0 and B's at 1, 1. The X before B's Value makes the
  // positions in the two branches differ, so following old positions into the wrong branch gives a
  // wrong object.
  GameObject row = Build("Row\n  A\n    Value Text\n  B\n    X\n    Value Text");
  ASSERT_FALSE(row.IsNil()) << error;
  GameObject a = At(row, "A"), b = At(row, "B");
  // Where the answer is, as names from the row, for a clone ("" for none).
  auto where = [](GameObject root, GameObject found) {
    std::string path;
    // Climbs from the found object and puts each name in front, stopping before the root: Value
    // becomes A|Value.
    for (GameObject at = found; !at.IsNil() && at != root; at = at.Parent()) {
      path = path.empty() ? std::string(at.Name()) : std::string(at.Name()) + "|" + path;
    }
    return path;
  };
  struct Case {
    const char* edit;
    void (*change)(GameObject clone);
    const char* want;
  };
  // The kept positions are 0, 0. After each edit they lead elsewhere: to the renamed Y, to X once
  // B comes first, to nothing after the destruction, or to Other inside the new First. Only a
  // search by name gives the path in the last column.
  const Case cases[] = {
      {"none", [](GameObject) {}, "A|Value"},
      {"the answer renamed", [](GameObject c) { SysUtil::FindPath(c, "A|Value").SetName("Y"); },
       "B|Value"},
      {"its branch moved last", [](GameObject c) { SysUtil::FindChild(c, "A").SetAsLastSibling(); },
       "B|Value"},
      {"its branch moved below the other",
       [](GameObject c) { SysUtil::FindChild(c, "A").SetParent(SysUtil::FindChild(c, "B")); },
       "B|Value"},
      {"the answer destroyed", [](GameObject c) { gui::Destroy(SysUtil::FindPath(c, "A|Value")); },
       "B|Value"},
      {"an object added before it",
       [](GameObject c) {
         GameObject first = c.GetScene()->Create("First", c);
         first.SetAsFirstSibling();
         c.GetScene()->Create("Other", first);
         c.GetScene()->Create("Value", first);
       },
       "First|Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    SysUtil::PathCache kept;
    // The first search fills the cache from the original row, which stays unedited throughout the
    // loop, so every case starts from the same positions.
    ASSERT_EQ(SysUtil::FindPath(row, "Value", kept), SysUtil::FindPath(a, "Value"));
    // A nonzero shape shows that the path really was kept; otherwise the case would pass without
    // testing the cache.
    EXPECT_NE(kept.shape, 0u);
    GameObject clone = gui::Instantiate(row);
    c.change(clone);
    GameObject found = SysUtil::FindPath(clone, "Value", kept);
    // The search without a cache is the reference: a kept path may save work but must not change
    // the answer.
    EXPECT_EQ(found, SysUtil::FindPath(clone, "Value"));
    EXPECT_EQ(where(clone, found), c.want);
    EXPECT_NE(found, SysUtil::FindPath(b, "Value"));  // the clone's own object, not the row's
  }

  // A path that leads nowhere is kept as such, and found once the tree has the object.
  SysUtil::PathCache missing;
  EXPECT_TRUE(SysUtil::FindPath(row, "Z", missing).IsNil());
  EXPECT_TRUE(SysUtil::FindPath(gui::Instantiate(row), "Z", missing).IsNil());
  // Edits the original row, so this has to come after the loop, whose clones are copied from it.
  // The change also has to undo the kept result that Z leads nowhere.
  GameObject z = scene.Create("Z", b);
  EXPECT_EQ(SysUtil::FindPath(row, "Z", missing), z);

  // Objects not made from a prefab have no shape: searched every time, nothing kept.
  GameObject plain = scene.Create("Plain");
  GameObject value = scene.Create("Value", scene.Create("A", plain));
  SysUtil::PathCache none;
  EXPECT_EQ(SysUtil::FindPath(plain, "Value", none), value);
  EXPECT_EQ(none.shape, 0u);
}

TEST(PrefabLibrary, AnAddedPrefabReplacesACompiledOne) {
  PrefabLibrary library;
  // The id is unknown at first, so the first Add below inserts it and the second replaces it.
  EXPECT_FALSE(library.Find("Test/UI_Nothing"));
  library.Add("Test/UI_Nothing", "Root");
  ASSERT_TRUE(library.Find("Test/UI_Nothing"));
  EXPECT_EQ(*library.Find("Test/UI_Nothing"), "Root");
  library.Add("Test/UI_Nothing", "Other");
  EXPECT_EQ(*library.Find("Test/UI_Nothing"), "Other");
}

// A screen's prefab is read once: every later load gives the same ready form; an Add of its id
// replaces it, read at the next load, a text that does not parse giving its error.
TEST(PrefabLibrary, AReadyFormIsReadOnceUntilItsIdIsAddedAgain) {
  PrefabLibrary library;
  // An unknown id is reported by found being false; a known id whose text doesn't parse has found
  // set, a null prefab and an error.
  EXPECT_FALSE(library.Load("Test/UI_Ready").found);
  library.Add("Test/UI_Ready", "Root\n  Child Text text=one");
  PrefabLibrary::Ready first = library.Load("Test/UI_Ready");
  ASSERT_TRUE(first.found);
  ASSERT_NE(first.prefab, nullptr);
  EXPECT_EQ(first.prefab->objects.size(), 2u);
  // Equal pointers show that the same parsed object is handed out again, not an equal one from a
  // second reading.
  EXPECT_EQ(library.Load("Test/UI_Ready").prefab, first.prefab);
  // The broken text is accepted here without complaint; the mistake appears at the next Load,
  // which must not fall back on the earlier form.
  library.Add("Test/UI_Ready", "Root\n  Child Txt");
  PrefabLibrary::Ready bad = library.Load("Test/UI_Ready");
  EXPECT_TRUE(bad.found);
  EXPECT_EQ(bad.prefab, nullptr);
  EXPECT_EQ(bad.error, "line 2: unknown word 'Txt'");
}

}  // namespace
}  // namespace orbit
