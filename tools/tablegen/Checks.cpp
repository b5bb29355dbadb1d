/*
 * Checks loaded design data for rules that span rows or tables. CheckAll hands the same constant
 * DataSet to each check, which reads its typed tables and adds an error with path and line to the
 * shared Diagnostics. A check normally carries on after an error, so one run can show many
 * problems. CheckFolders and CheckNoStrayFiles look at the folders themselves through DataSource
 * and need no loaded rows.
 */
#include "Checks.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace orbit::tablegen {
namespace {

constexpr int32_t kMaxCups = 1550;  // the top tier holds exactly this count
constexpr int32_t kCurves = 3;
// Levels count from 0, so a full strengthening curve has 256 rows.
constexpr int32_t kMaxItemLevel = 255;
constexpr int32_t kMaxPlayerLevel = 255;
constexpr int32_t kGalaxies = 13;
constexpr int32_t kMaxMissiles = 120;
constexpr size_t kMaxGroups = 10;

template <class Row>
const LoadedTable<Row>& Get(const DataSet& set) {
  return std::get<LoadedTable<Row>>(set);
}

// Maps each key to its row's position. When a key is repeated, emplace keeps the first row. Keys
// are 64-bit so that computed ones, such as curve x 10000, can be looked up without being cut to
// 32 bits.
template <class Row>
std::unordered_map<int64_t, size_t> IndexOf(const LoadedTable<Row>& table) {
  std::unordered_map<int64_t, size_t> index;
  for (size_t i = 0; i < table.rows.size(); ++i)
    index.emplace(table.rows[i].*TableTraits<Row>::kKey, i);
  return index;
}

std::string Str(int64_t v) {
  return std::to_string(v);
}

// --- texts ------------------------------------------------------------------------------------

template <class T>
const std::string_view* AsText(const T& value) {
  // The branch is chosen at compile time, so columns that are neither text nor optional text give
  // null and are passed over by the caller. An absent optional gives null too.
  if constexpr (std::is_same_v<T, std::string_view>) {
    return &value;
  } else if constexpr (std::is_same_v<T, std::optional<std::string_view>>) {
    return value ? &*value : nullptr;
  } else {
    return nullptr;
  }
}

// Only a cell that begins with "cfg_" is taken for a text key; other texts pass without a lookup.
// The error names the column, since a row may hold several keys.
template <class Row>
void CheckTextKeysOf(const LoadedTable<Row>& table,
                     const std::unordered_set<std::string_view>& keys, const std::string& textsPath,
                     Diagnostics& diag) {
  for (size_t i = 0; i < table.rows.size(); ++i) {
    ForEachColumn<Row>([&](size_t, const auto& field) {
      const std::string_view* text = AsText(table.rows[i].*(field.member));
      if (text == nullptr || !text->starts_with("cfg_") || keys.contains(*text)) return;
      diag.Error(table.Path(), table.lines[i],
                 "column \"" + std::string(field.name) + "\": text key \"" + std::string(*text) +
                     "\" has no row in " + textsPath);
    });
  }
}

void CheckTextKeys(const DataSet& set, Diagnostics& diag) {
  const auto& texts = Get<TextRow>(set);
  // Holds views into the text rows, so it must not outlive the data set.
  std::unordered_set<std::string_view> keys;
  for (const TextRow& row : texts.rows) keys.insert(row.key);
  std::apply(
      [&](const auto&... table) {
        auto one = [&](const auto& t) {
          using Row = typename std::remove_cvref_t<decltype(t)>::RowType;
          // The texts table is left out: its cells are the keys and translations themselves, not
          // references to them.
          if constexpr (!std::is_same_v<Row, TextRow>) CheckTextKeysOf(t, keys, texts.Path(), diag);
        };
        (one(table), ...);
      },
      set);
}

// The placeholders of a text in order ("%s", "%d"); "%%" is a literal percent sign.
std::string Placeholders(std::string_view text) {
  std::string out;
  // Stops one short of the end, because a placeholder needs a character after the percent sign.
  // "%s has %d%%" gives "%s %d": the last two characters are read as one pair and add nothing.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    char k = text[i + 1];
    if (k == 's' || k == 'd') {
      if (!out.empty()) out.push_back(' ');
      out += '%';
      out += k;
    }
    // Steps over the character after the percent sign whatever it is. Without this, the second
    // sign of "%%d" would pair with the d and count as a placeholder.
    ++i;
  }
  return out;
}

// Every language column holds a text: an empty one would show nothing in that language.
// Reported per column, and no placeholder comparison for that row (it would only repeat it).
void CheckTexts(const DataSet& set, Diagnostics& diag) {
  const auto& texts = Get<TextRow>(set);
  for (size_t i = 0; i < texts.rows.size(); ++i) {
    const TextRow& row = texts.rows[i];
    bool empty = false;
    ForEachColumn<TextRow>([&](size_t column, const auto& field) {
      // Column 0 is the key, not a language.
      if (column == 0 || !(row.*(field.member)).empty()) return;
      diag.Error(texts.Path(), texts.lines[i],
                 "column \"" + std::string(field.name) + "\": empty text of \"" +
                     std::string(row.key) + "\"");
      empty = true;
    });
    if (empty) continue;
    // ChineseSimplified is the reference for the other two languages. The order counts as well as
    // the number: "%s %d" and "%d %s" differ, since arguments are filled in by position.
    std::string simplified = Placeholders(row.ChineseSimplified);
    auto differs = [&](std::string_view language, std::string_view text) {
      std::string other = Placeholders(text);
      if (other == simplified) return;
      diag.Error(texts.Path(), texts.lines[i],
                 "placeholders of \"" + std::string(row.key) +
                     "\" differ: ChineseSimplified has \"" + simplified + "\", " +
                     std::string(language) + " has \"" + other + "\"");
    };
    differs("ChineseTraditional", row.ChineseTraditional);
    differs("English", row.English);
  }
}

// --- progression ------------------------------------------------------------------------------

void CheckRankTiers(const DataSet& set, Diagnostics& diag) {
  // Walks the tiers in key order and compares each with what the one before it leads to. A tier
  // that ends at 99 makes the next one start at 100; a lower start is an overlap and a higher one
  // a gap, and both are reported by the same test.
  const auto& tiers = Get<RankCupRow>(set);
  if (tiers.rows.empty()) {
    diag.Error(tiers.Path(), tiers.LastLine(), "no rank tiers");
    return;
  }
  // 64-bit: a cell may hold any 32-bit value, and the next expected value is one more.
  int64_t expectedStart = 0;
  int64_t expectedId = 1;
  for (size_t i : KeyOrder(tiers)) {
    const RankCupRow& row = tiers.rows[i];
    int line = tiers.lines[i];
    if (row.m_cupId != expectedId) {
      diag.Error(tiers.Path(), line,
                 "tier ids must run 1, 2, 3... without gaps: found " + Str(row.m_cupId) +
                     ", expected " + Str(expectedId));
    }
    if (row.m_cupNum != expectedStart) {
      diag.Error(tiers.Path(), line,
                 "rank tiers must tile 0.." + Str(kMaxCups) + ": tier " + Str(row.m_cupId) +
                     " starts at " + Str(row.m_cupNum) + ", expected " + Str(expectedStart));
    }
    if (row.m_cupMax < row.m_cupNum) {
      diag.Error(tiers.Path(), line,
                 "tier " + Str(row.m_cupId) + " ends (" + Str(row.m_cupMax) +
                     ") below its start (" + Str(row.m_cupNum) + ")");
    }
    if (row.smallcup_num < 0 || row.smallcup_num > 5) {
      diag.Error(tiers.Path(), line, "smallcup_num must be 0 to 5");
    }
    // The next expectation follows from the row just read, not from a running count, so one gap
    // gives one error. Ids 1, 2, 4, 5 fail only at 4, and 5 then matches.
    expectedId = int64_t{row.m_cupId} + 1;
    expectedStart = int64_t{row.m_cupMax} + 1;
  }
  // The table has rows here, because an empty one returned above; back() needs that.
  size_t last = KeyOrder(tiers).back();
  if (tiers.rows[last].m_cupMax != kMaxCups) {
    diag.Error(tiers.Path(), tiers.lines[last],
               "rank tiers must tile 0.." + Str(kMaxCups) + ": the last tier ends at " +
                   Str(tiers.rows[last].m_cupMax));
  }
}

// Levels must be 1 to 255 in key order. After each row the expected level is reset to one past the
// level found, so a single gap is reported once and not again for every later row.
void CheckLevels(const DataSet& set, Diagnostics& diag) {
  const auto& levels = Get<PlayerLvUpRow>(set);
  int64_t expected = 1;
  for (size_t i : KeyOrder(levels)) {
    if (levels.rows[i].level != expected) {
      diag.Error(levels.Path(), levels.lines[i],
                 "levels must run 1.." + Str(kMaxPlayerLevel) + " without gaps: found " +
                     Str(levels.rows[i].level) + ", expected " + Str(expected));
    }
    expected = int64_t{levels.rows[i].level} + 1;
  }
  // Also catches an empty table: expected is then still 1, the message says the last level is 0,
  // and the return keeps back() below from being called on an empty order.
  if (expected != kMaxPlayerLevel + 1) {
    diag.Error(levels.Path(), levels.LastLine(),
               "levels must run 1.." + Str(kMaxPlayerLevel) + ": the last is " + Str(expected - 1));
    return;
  }
  size_t last = KeyOrder(levels).back();
  if (levels.rows[last].exp != 0) {
    diag.Error(levels.Path(), levels.lines[last], "the last level must need 0 experience");
  }
}

// Works in three passes: every key must match its type and level, each curve must be complete with
// correct running sums, and each equipment row must name a curve that exists. Type 2 at level 37
// must have the key 20037.
void CheckStrengthening(const DataSet& set, Diagnostics& diag) {
  const auto& rows = Get<EquipStrengthenRow>(set);
  auto index = IndexOf(rows);
  for (size_t i = 0; i < rows.rows.size(); ++i) {
    const EquipStrengthenRow& r = rows.rows[i];
    // 64-bit: 300000 x 10000 does not fit 32 bits.
    int64_t expected = int64_t{r.uiStrengthenTypeId} * 10000 + r.uiStrengthenLevel;
    if (r.uiStrengthenId != expected) {
      diag.Error(rows.Path(), rows.lines[i],
                 "key " + Str(r.uiStrengthenId) +
                     " is not uiStrengthenTypeId x 10000 + "
                     "uiStrengthenLevel (" +
                     Str(expected) + ")");
    }
  }
  for (int32_t curve = 1; curve <= kCurves; ++curve) {
    // The sum of uiUpgrade over the levels already passed, which is what uiReset must equal. If
    // levels 0, 1 and 2 cost 10, 20 and 30, their uiReset values must be 0, 10 and 30.
    int64_t spent = 0;
    // Where a missing row is reported: just after the last row found on this curve, or at the
    // table's last line when not even level 0 is there.
    int nextLine = rows.LastLine();
    for (int32_t level = 0; level <= kMaxItemLevel; ++level) {
      int64_t key = int64_t{curve} * 10000 + level;
      auto it = index.find(key);
      if (it == index.end()) {
        diag.Error(rows.Path(), nextLine,
                   "missing strengthening key " + Str(key) + " (curve " + Str(curve) + ", level " +
                       Str(level) + ")");
        // Beyond a gap the sum is unknown, so the curve is left here. This gives one error in
        // place of one for each remaining level.
        break;
      }
      const EquipStrengthenRow& r = rows.rows[it->second];
      int line = rows.lines[it->second];
      nextLine = line + 1;
      if (r.uiReset != spent) {
        diag.Error(rows.Path(), line,
                   "uiReset of " + Str(key) + " is " + Str(r.uiReset) +
                       ", expected the sum of uiUpgrade below it: " + Str(spent));
      }
      if (level == kMaxItemLevel && r.uiUpgrade != 0) {
        diag.Error(rows.Path(), line, "the last level of a curve must have uiUpgrade 0");
      }
      // Added after the comparison, because uiReset covers the levels below this one and not its
      // own cost.
      spent += r.uiUpgrade;
    }
  }
  const auto& equip = Get<EquipRow>(set);
  for (size_t i = 0; i < equip.rows.size(); ++i) {
    int64_t curve = equip.rows[i].uiStrengthType;
    // The key of a curve's level 0 is curve x 10000, so that one row stands for the whole curve
    // here. The loop above tests whether curves 1 to 3 are complete.
    if (!index.contains(curve * 10000)) {
      diag.Error(equip.Path(), equip.lines[i],
                 "uiStrengthType " + Str(curve) + " names no strengthening curve (missing key " +
                     Str(curve * 10000) + ")");
    }
  }
}

// Each row splits totalarmy missiles into num groups. With totalarmy 7 and num 3, the groups 3, 2,
// 2 pass: none is larger than the one before it and they add up to 7. The groups 2, 3, 2 have the
// right sum but fail because the second grows.
void CheckMissileGroups(const DataSet& set, Diagnostics& diag) {
  const auto& rows = Get<MissileCountRow>(set);
  int64_t expected = 1;
  for (size_t i : KeyOrder(rows)) {
    const MissileCountRow& r = rows.rows[i];
    int line = rows.lines[i];
    if (r.totalarmy != expected) {
      diag.Error(rows.Path(), line,
                 "totalarmy must run 1.." + Str(kMaxMissiles) + " without gaps: found " +
                     Str(r.totalarmy) + ", expected " + Str(expected));
    }
    expected = int64_t{r.totalarmy} + 1;
    // Pointers to the ten columns, so the loop below can reach army1 to army10 by index.
    const std::optional<int32_t>* groups[kMaxGroups] = {&r.army1, &r.army2, &r.army3, &r.army4,
                                                        &r.army5, &r.army6, &r.army7, &r.army8,
                                                        &r.army9, &r.army10};
    if (r.num < 1 || r.num > static_cast<int32_t>(kMaxGroups)) {
      diag.Error(rows.Path(), line, "num must be 1 to " + Str(kMaxGroups));
      // The tests below use num to tell which groups must be filled, so they mean nothing when it
      // is out of range.
      continue;
    }
    int64_t sum = 0;
    // Starts at the total, so the first group may be as large as the whole army but no larger.
    int32_t previous = r.totalarmy;
    for (size_t g = 0; g < kMaxGroups; ++g) {
      // The first num groups must hold a value and the rest must be empty. An empty cell is an
      // absent optional, which is different from a 0.
      bool wanted = static_cast<int32_t>(g) < r.num;
      if (groups[g]->has_value() != wanted) {
        diag.Error(rows.Path(), line,
                   "army" + Str(g + 1) + (wanted ? " is missing" : " must be empty") + ": num is " +
                       Str(r.num));
        break;
      }
      if (!wanted) continue;
      int32_t size = **groups[g];
      if (size < 1 || size > previous) {
        diag.Error(rows.Path(), line, "group sizes must be at least 1 and never grow");
        break;
      }
      previous = size;
      sum += size;
    }
    if (sum != r.totalarmy) {
      diag.Error(rows.Path(), line,
                 "groups add up to " + Str(sum) + ", expected totalarmy " + Str(r.totalarmy));
    }
  }
  // Catches a table that ends early or has no rows, which the row-by-row comparison cannot see.
  if (expected != kMaxMissiles + 1) {
    diag.Error(rows.Path(), rows.LastLine(), "totalarmy must reach " + Str(kMaxMissiles));
  }
}

// Groups the row positions by galaxy and then checks the numbering inside each one. Rows of
// different galaxies may be mixed in the file, since only sortId decides the order.
void CheckGalaxy(const DataSet& set, Diagnostics& diag) {
  const auto& rows = Get<GalaxyRow>(set);
  std::vector<std::vector<size_t>> buckets(kGalaxies);
  for (size_t i = 0; i < rows.rows.size(); ++i) {
    int32_t type = rows.rows[i].type;
    if (type < 0 || type >= kGalaxies) {
      diag.Error(rows.Path(), rows.lines[i], "type must be a galaxy 0 to " + Str(kGalaxies - 1));
      // The type is used as an index into buckets below, so a row outside 0 to 12 must not get
      // that far.
      continue;
    }
    buckets[type].push_back(i);
  }
  for (int32_t type = 0; type < kGalaxies; ++type) {
    auto& bucket = buckets[type];
    if (bucket.empty()) {
      diag.Error(rows.Path(), rows.LastLine(), "galaxy " + Str(type) + " has no stars");
      continue;
    }
    std::sort(bucket.begin(), bucket.end(),
              [&](size_t a, size_t b) { return rows.rows[a].sortId < rows.rows[b].sortId; });
    for (size_t n = 0; n < bucket.size(); ++n) {
      const GalaxyRow& r = rows.rows[bucket[n]];
      // After sorting, position n must hold sortId n + 1. The ids 1, 2, 4 fail at the third place,
      // and so do 1, 2, 2, so gaps and duplicates are both found here. Only the first is reported,
      // as the rows after it would usually be off too.
      if (r.sortId != static_cast<int32_t>(n + 1)) {
        diag.Error(rows.Path(), rows.lines[bucket[n]],
                   "sortId of galaxy " + Str(type) + " must run 1, 2, 3... without gaps: found " +
                       Str(r.sortId) + ", expected " + Str(n + 1));
        break;
      }
    }
  }
}

// An empty word would block the empty name; a list row is a word or nothing.
void CheckBlockedWords(const DataSet& set, Diagnostics& diag) {
  const auto& words = Get<BlockingWordRow>(set);
  for (size_t i = 0; i < words.rows.size(); ++i) {
    if (words.rows[i].word.empty()) diag.Error(words.Path(), words.lines[i], "empty blocked word");
  }
}

// Tests only that the setting is there; its value is not looked at.
void CheckGalaxyLayers(const DataSet& set, Diagnostics& diag) {
  const auto& rows = Get<ConfigRow>(set);
  for (size_t i = 0; i < rows.rows.size(); ++i) {
    if (rows.rows[i].name == "galaxyLv") return;
  }
  diag.Error(rows.Path(), rows.LastLine(), "missing setting \"galaxyLv\"");
}

// --- references -------------------------------------------------------------------------------

template <class Row, class Target>
void CheckReference(const DataSet& set, int32_t Row::*member, std::string_view column,
                    const std::unordered_map<int64_t, size_t>& targets, Diagnostics& diag) {
  // The caller builds targets from the Target table with IndexOf, so several columns can share one
  // index. Target itself is used only for the names in the message. No id is exempt, so a 0 needs
  // a row as well.
  const auto& table = Get<Row>(set);
  const auto& target = Get<Target>(set);
  for (size_t i = 0; i < table.rows.size(); ++i) {
    int32_t id = table.rows[i].*member;
    if (targets.contains(id)) continue;
    diag.Error(table.Path(), table.lines[i],
               "column \"" + std::string(column) + "\": " + Str(id) + " has no row in " +
                   std::string(TableTraits<Target>::kTable) + " (" + target.Path() + ")");
  }
}

void CheckEquipmentReferences(const DataSet& set, Diagnostics& diag) {
  const auto& equip = Get<EquipRow>(set);
  const auto& goods = Get<ShopGoodsRow>(set);
  auto equipIds = IndexOf(equip);
  auto goodsIds = IndexOf(goods);
  auto skillIds = IndexOf(Get<SkillRow>(set));
  auto attrIds = IndexOf(Get<AttrIdRow>(set));
  CheckReference<TargetRow, EquipRow>(set, &TargetRow::TypeId, "TypeId", equipIds, diag);
  CheckReference<SkillRow, EquipRow>(set, &SkillRow::SkillId, "SkillId", equipIds, diag);
  CheckReference<ShopGoodsRow, EquipRow>(set, &ShopGoodsRow::uiItemId, "uiItemId", equipIds, diag);
  CheckReference<HeadIconRow, EquipRow>(set, &HeadIconRow::iconId, "iconId", equipIds, diag);

  for (size_t i = 0; i < equip.rows.size(); ++i) {
    const EquipRow& e = equip.rows[i];
    int line = equip.lines[i];
    // A 0 is passed over. Any other value must hold in both directions: if equipment 5 names goods
    // row 9, row 9 must exist and its uiItemId must be 5.
    if (e.uiShopItemId != 0) {
      auto it = goodsIds.find(e.uiShopItemId);
      if (it == goodsIds.end() || goods.rows[it->second].uiItemId != e.Id) {
        diag.Error(equip.Path(), line,
                   "uiShopItemId " + Str(e.uiShopItemId) + " is no cfg_shopgoods row selling " +
                       Str(e.Id));
      }
    }
    if (!e.skill.IsNone()) {
      for (std::string_view piece : SplitView(e.skill.text, ';')) {
        int32_t id = 0;
        ParseWhole(piece, id);
        if (!skillIds.contains(id)) {
          diag.Error(equip.Path(), line,
                     "column \"skill\": " + std::string(piece) + " has no row in cfg_skill");
        }
      }
    }
    // The three cells share one form and refer to the same attribute table. The amounts are not
    // checked here, only the ids.
    for (const PairListCell* cell : {&e.addAttr, &e.baseAttr, &e.growthAttr}) {
      if (cell->IsNone()) continue;
      for (AttrPair pair : AttrPairs(cell->text)) {
        int32_t id = 0;
        // The result is not tested, because ParseCell for a pair list reports an id that is not a
        // whole number.
        ParseWhole(pair.id, id);
        if (!attrIds.contains(id)) {
          diag.Error(equip.Path(), line,
                     "attribute " + std::string(pair.id) + " has no row in cfg_attrid");
        }
      }
    }
  }
}

}  // namespace

bool CheckFolders(const DataSource& source, Diagnostics& diag) {
  namespace fs = std::filesystem;
  // Passing an error code keeps the file system calls from throwing. A path that cannot be
  // examined then counts as not there and is reported below.
  std::error_code ec;
  bool ok = true;
  // Either of the two is enough to take the folder for a data folder.
  if (!fs::is_regular_file(DataSource::Join(source.dataDir, "texts.csv"), ec) &&
      !fs::is_directory(DataSource::Join(source.dataDir, "tables"), ec)) {
    diag.Error(source.dataDir, "no such data folder (expected texts.csv and tables/ in it)");
    ok = false;
  }
  if (!source.overlayDir.empty() && !fs::is_directory(source.overlayDir, ec)) {
    diag.Error(source.overlayDir, "no such overlay folder");
    ok = false;
  }
  return ok;
}

void CheckNoStrayFiles(const DataSource& source, Diagnostics& diag) {
  std::set<std::string> known;
  // The empty DataSet serves only to list the row types, so a table added to it is known here
  // without further changes.
  std::apply(
      [&](const auto&... table) {
        (known.insert(std::string(
             TableTraits<typename std::remove_cvref_t<decltype(table)>::RowType>::kFile)),
         ...);
      },
      DataSet{});
  for (const std::string& dir : {source.dataDir, source.overlayDir}) {
    if (dir.empty()) continue;
    std::error_code ec;
    // When there is no tables/ folder, the error code is set and the iterator equals the end, so
    // nothing is visited. An overlay that replaces only texts.csv therefore passes.
    for (const auto& entry :
         std::filesystem::directory_iterator(DataSource::Join(dir, "tables"), ec)) {
      if (entry.path().extension() != ".csv") continue;
      // Built in the form of kFile, relative to the data folder, so the two can be compared as
      // text.
      std::string relative = "tables/" + entry.path().filename().string();
      if (!known.contains(relative)) {
        diag.Error(DataSource::Join(dir, relative), 1,
                   "not a design table (no row type names this file)");
      }
    }
  }
}

// No check relies on another having run or passed, so a new one can be added at any place.
void CheckAll(const DataSet& set, Diagnostics& diag) {
  CheckTextKeys(set, diag);
  CheckTexts(set, diag);
  CheckRankTiers(set, diag);
  CheckLevels(set, diag);
  CheckStrengthening(set, diag);
  CheckMissileGroups(set, diag);
  CheckGalaxy(set, diag);
  CheckGalaxyLayers(set, diag);
  CheckBlockedWords(set, diag);
  CheckEquipmentReferences(set, diag);
}

}  // namespace orbit::tablegen
