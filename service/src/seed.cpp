/*
 * Turns the JSON seed files into rows of the content tables, inside one transaction, and does
 * nothing when the hash stored in `meta` already matches the files. Each seeding step parses its
 * files, checks every record it reads through a wrapper or explicit tests, and throws a SeedError
 * naming the file and place at the first problem. Techniques and psychology cards are stored twice
 * over: as a finished JSON document and as columns for filtering and searching. Order matters,
 * because techniques need the category map and clinic prescriptions are checked against technique
 * rows already inserted.
 */
#include "seed.h"

#include <sodium.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "http_util.h"

namespace quillarc::service {

namespace {

using nlohmann::json;

// These lists are the complete set of accepted spellings, compared exactly and with case. A value
// missing here makes the whole seeding fail, so a new one must be added before a seed file uses
// it.
const std::vector<std::string_view> kStages{"Development", "Structure", "Refining", "Polishing"};
const std::vector<std::string_view> kTiers{"Beginner", "Intermediate", "Advanced"};
const std::vector<std::string_view> kPacing{"Acceleration", "Static", "Deceleration"};
const std::vector<std::string_view> kLoads{"Low", "Medium", "High"};
const std::vector<std::string_view> kPsychLevels{"Anchor", "Mid-Level", "Terminal", "Counterweight"};
const std::vector<std::string_view> kIntensities{"Latent", "Active", "Consuming", "Erupting"};

// Reads one seed record with its place in the seed named in every complaint.
class Record {
 public:
  // Keeps a reference to the JSON value, not a copy, so the parsed file must outlive the record.
  // The object check comes first because the readers below look fields up by name.
  Record(const json& value, std::string where) : value_(value), where_(std::move(where)) {
    if (!value_.is_object()) fail("is not an object");
  }

  // Being noreturn lets the readers call this in a failed check and then use the iterator or value
  // without another branch.
  [[noreturn]] void fail(const std::string& what) const { throw SeedError(where_ + ": " + what); }
  const std::string& where() const { return where_; }

  // An empty string counts as missing, so a returned text has at least one character.
  std::string text(const char* field) const {
    auto it = value_.find(field);
    if (it == value_.end() || !it->is_string() || it->get<std::string>().empty())
      fail(std::string("needs the text '") + field + "'");
    return it->get<std::string>();
  }

  // Only an absent field gives nullopt. A field that is present but null, empty or not a string
  // still fails through text().
  std::optional<std::string> optionalText(const char* field) const {
    if (!value_.contains(field)) return std::nullopt;
    return text(field);
  }

  std::string choice(const char* field, const std::vector<std::string_view>& choices) const {
    auto value = text(field);
    for (auto c : choices)
      if (value == c) return value;
    fail(std::string("'") + field + "' has the unknown value '" + value + "'");
  }

  // Both bounds are inclusive. A number written with a fraction, such as 3.0, is not an integer to
  // the JSON library and is refused.
  std::int64_t integer(const char* field, std::int64_t min, std::int64_t max) const {
    auto it = value_.find(field);
    if (it == value_.end() || !it->is_number_integer() || it->get<std::int64_t>() < min ||
        it->get<std::int64_t>() > max)
      fail(std::string("needs '") + field + "' as a whole number from " + std::to_string(min) + " to " +
           std::to_string(max));
    return it->get<std::int64_t>();
  }

  // The field must be present even when `mayBeEmpty` is true; the flag only permits an empty list.
  // Empty items are refused in both cases.
  std::vector<std::string> texts(const char* field, bool mayBeEmpty = false) const {
    auto it = value_.find(field);
    if (it == value_.end() || !it->is_array() || (!mayBeEmpty && it->empty()))
      fail(std::string("needs the list '") + field + "'");
    std::vector<std::string> out;
    for (auto& item : *it) {
      if (!item.is_string() || item.get<std::string>().empty())
        fail(std::string("'") + field + "' may hold only texts");
      out.push_back(item.get<std::string>());
    }
    return out;
  }

  // Unlike texts(), a missing field simply means no ids. Whether an id exists, or appears twice,
  // is left to the caller, which knows the other records.
  std::vector<std::int64_t> ids(const char* field) const {
    auto it = value_.find(field);
    if (it == value_.end()) return {};
    if (!it->is_array()) fail(std::string("'") + field + "' must be a list of ids");
    std::vector<std::int64_t> out;
    for (auto& item : *it) {
      if (!item.is_number_integer() || item.get<std::int64_t>() < 1)
        fail(std::string("'") + field + "' may hold only ids");
      out.push_back(item.get<std::int64_t>());
    }
    return out;
  }

  // Returns a reference into the parsed file, valid only as long as that JSON value lives. The
  // items are unchecked; callers wrap each one in its own Record or test its shape themselves.
  const json& list(const char* field) const {
    auto it = value_.find(field);
    if (it == value_.end() || !it->is_array()) fail(std::string("needs the list '") + field + "'");
    return *it;
  }

 private:
  const json& value_;
  std::string where_;
};

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Separators go only between parts: "a" and "b" with "|" give "a|b", one part gives itself,
    // and no parts give an empty string.
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

json parseFile(const SeedFile& file) {
  // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value and
  // can be reported with the file's path.
  json value = json::parse(file.text, nullptr, false);
  if (value.is_discarded()) throw SeedError(std::string(file.path) + ": not valid JSON");
  return value;
}

const SeedFile& fileAt(const std::vector<SeedFile>& files, std::string_view path) {
  for (auto& file : files)
    if (file.path == path) return file;
  throw SeedError("the seed has no " + std::string(path));
}

// Returns pointers into `files`, in the order of that list, so the vector must stay unchanged
// while they are used. The order matters for psychology cards, whose numbers and positions follow
// it. No match gives an empty result and not an error, unlike fileAt().
std::vector<const SeedFile*> filesUnder(const std::vector<SeedFile>& files, std::string_view folder) {
  std::vector<const SeedFile*> out;
  for (auto& file : files)
    if (file.path.rfind(folder, 0) == 0) out.push_back(&file);
  return out;
}

// Hashes paths and texts in list order, so a renamed, edited or reordered file gives a new
// version. Only the files count: after a change to how this code builds documents or columns, a
// database with the same seed keeps its old rows.
std::string seedVersion(const std::vector<SeedFile>& files) {
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
  for (auto& file : files) {
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(file.path.data()), file.path.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(file.text.data()), file.text.size());
  }
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash_final(&state, digest, sizeof digest);
  // Two hex digits per digest byte, plus one for the terminating zero that sodium_bin2hex writes.
  char hex[crypto_generichash_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

// What a technique needs from its category: the row id for the foreign key, and the family's name
// and colour, which are copied into its document.
struct Category {
  std::int64_t id;
  std::string family;
  std::string color;
};

// Fills both tables and returns the categories by name, since technique records refer to them by
// name and not by id.
std::map<std::string, Category> seedFamilies(Connection& db, const std::vector<SeedFile>& files) {
  std::map<std::string, Category> categories;
  auto& file = fileAt(files, "families.json");
  json families = parseFile(file);
  if (!families.is_array()) throw SeedError("families.json: must be a list of families");
  // Counts on across families and serves as both id and position. If the first family has three
  // categories and the second two, they get 1 to 3 and 4 to 5, so inserting a category early
  // shifts the later ids.
  std::int64_t categoryId = 0;
  for (size_t f = 0; f < families.size(); ++f) {
    Record family(families[f], "families.json #" + std::to_string(f + 1));
    auto name = family.text("name");
    auto color = family.text("color");
    db.run("INSERT INTO family (name, color, position) VALUES (?, ?, ?)", name, color, static_cast<std::int64_t>(f));
    for (auto& category : family.texts("categories")) {
      // The map spans all families, so a category name must be unique in the whole file, not just
      // within its family.
      if (categories.count(category)) family.fail("lists the category '" + category + "' twice");
      ++categoryId;
      db.run("INSERT INTO category (id, name, family, position) VALUES (?, ?, ?, ?)", categoryId, category, name,
             categoryId);
      categories[category] = {categoryId, name, color};
    }
  }
  return categories;
}

// A technique that has been read but not yet inserted. It waits because its document lists related
// techniques, which may come from a later file; `where` is kept so that a bad relation can still
// be reported at its source.
struct TechniqueSeed {
  json doc;
  std::int64_t categoryId;
  std::string lensColor;
  std::vector<std::int64_t> related;
  std::string where;
};

// Ties go to Suspense first, then Empathy. Powers of 3, 4 and 4 give Empathy, and three equal
// powers give Suspense.
std::string primaryEffect(std::int64_t suspense, std::int64_t empathy, std::int64_t logic) {
  if (suspense >= empathy && suspense >= logic) return "Suspense";
  return empathy >= logic ? "Empathy" : "Logic";
}

// Works in three passes: read and check the records, merge their relations into links, then
// complete the documents and insert them. The map is keyed by id, so rows go in by ascending id
// whatever the file order.
void seedTechniques(Connection& db, const std::vector<SeedFile>& files,
                    const std::map<std::string, Category>& categories) {
  std::map<std::int64_t, TechniqueSeed> techniques;
  for (auto* file : filesUnder(files, "techniques/")) {
    json list = parseFile(*file);
    if (!list.is_array()) throw SeedError(std::string(file->path) + ": must be a list of techniques");
    for (size_t i = 0; i < list.size(); ++i) {
      Record r(list[i], std::string(file->path) + " #" + std::to_string(i + 1));
      auto id = r.integer("id", 1, 99999);
      if (techniques.count(id)) r.fail("repeats the id " + std::to_string(id));
      auto categoryName = r.text("category");
      auto category = categories.find(categoryName);
      if (category == categories.end()) r.fail("names the unknown category '" + categoryName + "'");
      auto suspense = r.integer("suspense", 1, 5), empathy = r.integer("empathy", 1, 5),
           logic = r.integer("logic", 1, 5);
      std::vector<std::string> secondary;
      auto primary = primaryEffect(suspense, empathy, logic);
      // The other effects count as secondary from 3 upwards. Suspense 4, empathy 4 and logic 2
      // make Suspense primary and Empathy the only secondary; if no other power reaches 3, the
      // joined text is empty.
      for (auto [name, value] : {std::pair{"Suspense", suspense}, {"Empathy", empathy}, {"Logic", logic}})
        if (name != primary && value >= 3) secondary.emplace_back(name);
      // The keys are the field names of the stored document and partly differ from the seed's:
      // `hook` becomes `hookLine` and `mechanism` becomes `mechFlow`. Some lists are joined into
      // one text, but `functionalQualities` stays an array, which the search text below relies on.
      json doc{
          {"id", id},
          {"name", r.text("name")},
          {"techniqueNumber", techniqueNumber(id)},
          {"categoryName", categoryName},
          {"lensName", category->second.family},
          {"lensColor", category->second.color},
          {"storyStage", r.choice("stage", kStages)},
          {"craftLens", r.text("craftLens")},
          {"difficultyTier", r.choice("tier", kTiers)},
          {"hookLine", r.text("hook")},
          {"definition", r.text("definition")},
          {"mechFlow", join(r.texts("mechanism"), "|")},
          {"examples", r.text("example")},
          {"whenToUse", join(r.texts("whenToUse"), "\n")},
          {"whenItBreaks", join(r.texts("whenItBreaks"), "\n")},
          {"antidote", r.text("antidote")},
          {"pacingDelta", r.choice("pacing", kPacing)},
          {"cognitiveLoad", r.choice("load", kLoads)},
          {"powerSuspense", suspense},
          {"powerEmpathy", empathy},
          {"powerLogic", logic},
          {"functionalQualities", r.texts("qualities")},
          {"primaryEffect", primary},
          {"secondaryEffects", join(secondary, ", ")},
      };
      techniques[id] = {std::move(doc), category->second.id, category->second.color, r.ids("related"), r.where()};
    }
  }
  // Relations are mutual, and one side is enough to declare them. Each pair is stored smaller id
  // first in a set, so 7 naming 3 and 3 naming 7 both become the single link (3, 7).
  std::set<std::pair<std::int64_t, std::int64_t>> links;
  for (auto& [id, seed] : techniques)
    for (auto other : seed.related) {
      // This check has to wait until all technique files are read. It also guarantees that the
      // lookups in `techniques` below find an existing entry and do not create an empty one.
      if (!techniques.count(other) || other == id)
        throw SeedError(seed.where + ": relates to the unknown technique " + std::to_string(other));
      links.insert({std::min(id, other), std::max(id, other)});
    }
  // Expands each link in both directions, so a technique also shows those that name it without
  // being named back.
  std::map<std::int64_t, std::set<std::int64_t>> neighbours;
  for (auto [a, b] : links) {
    neighbours[a].insert(b);
    neighbours[b].insert(a);
    db.run("INSERT INTO technique_link (a, b) VALUES (?, ?)", a, b);
  }
  for (auto& [id, seed] : techniques) {
    json related = json::array();
    // Indexing creates an empty set for a technique without links, which leaves
    // `relatedTechniques` an empty array. Otherwise the entries come in ascending id order.
    for (auto other : neighbours[id]) {
      auto& o = techniques[other].doc;
      related.push_back({{"id", other}, {"name", o["name"]}, {"techniqueNumber", o["techniqueNumber"]}});
    }
    auto& doc = seed.doc;
    // Must be set before the dump below, which freezes the document into its column.
    doc["relatedTechniques"] = related;
    std::vector<std::string> searched;
    for (auto field : {"name", "techniqueNumber", "hookLine", "definition", "categoryName", "lensName", "craftLens"})
      searched.push_back(doc[field].get<std::string>());
    for (auto& quality : doc["functionalQualities"]) searched.push_back(quality.get<std::string>());
    // The columns are read back from the finished document, so they cannot differ from what is
    // stored in `doc`. The name and this text pass through asciiLower, so a query has to treat its
    // search term the same way to match.
    auto search = join(searched, " ");
    db.run(
        "INSERT INTO technique (id, doc, name, number, category_id, stage, tier, pacing, load, suspense, empathy, "
        "logic, lens_color, name_lc, search_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        id, doc.dump(), doc["name"].get<std::string>(), doc["techniqueNumber"].get<std::string>(), seed.categoryId,
        doc["storyStage"].get<std::string>(), doc["difficultyTier"].get<std::string>(),
        doc["pacingDelta"].get<std::string>(), doc["cognitiveLoad"].get<std::string>(),
        doc["powerSuspense"].get<std::int64_t>(), doc["powerEmpathy"].get<std::int64_t>(),
        doc["powerLogic"].get<std::int64_t>(), seed.lensColor, asciiLower(doc["name"].get<std::string>()),
        asciiLower(search));
  }
}

// Areas and lenses are inserted first, and the lens map then gives each card its area, colour and
// number prefix. A card names only its lens.
void seedPsychology(Connection& db, const std::vector<SeedFile>& files) {
  json areas = parseFile(fileAt(files, "psychology/areas.json"));
  if (!areas.is_array()) throw SeedError("psychology/areas.json: must be a list of areas");
  struct Lens {
    std::string area, color, prefix;
  };
  std::map<std::string, Lens> lenses;
  // Numbers cards per area, across lenses and files, so two lenses of one area share a single
  // sequence.
  std::map<std::string, int> cardsPerArea;
  for (size_t a = 0; a < areas.size(); ++a) {
    Record area(areas[a], "psychology/areas.json #" + std::to_string(a + 1));
    auto slug = area.text("slug");
    db.run("INSERT INTO psych_area (slug, label, color, position) VALUES (?, ?, ?, ?)", slug, area.text("label"),
           area.text("color"), static_cast<std::int64_t>(a));
    auto& list = area.list("lenses");
    for (size_t l = 0; l < list.size(); ++l) {
      Record lens(list[l], "psychology/areas.json " + slug + " lens #" + std::to_string(l + 1));
      auto name = lens.text("name");
      // Cards find their lens by name alone, so a name may not recur even in another area.
      if (lenses.count(name)) lens.fail("repeats the lens '" + name + "'");
      lenses[name] = {slug, lens.text("color"), area.text("prefix")};
      // Gives one sort order over all areas: the fourth lens of the third area gets 2 * 100 + 3 =
      // 203. The ranges stay apart as long as an area has no more than 100 lenses.
      db.run("INSERT INTO psych_lens (name, area, color, position) VALUES (?, ?, ?, ?)", name, slug,
             lenses[name].color, static_cast<std::int64_t>(a * 100 + l));
    }
  }
  std::set<std::int64_t> ids;
  // Runs on through all card files, so it records the overall reading order, independent of the
  // ids.
  std::int64_t position = 0;
  for (auto* file : filesUnder(files, "psychology/cards/")) {
    json list = parseFile(*file);
    if (!list.is_array()) throw SeedError(std::string(file->path) + ": must be a list of cards");
    for (size_t i = 0; i < list.size(); ++i) {
      Record r(list[i], std::string(file->path) + " #" + std::to_string(i + 1));
      auto id = r.integer("id", 1, 99999);
      if (!ids.insert(id).second) r.fail("repeats the id " + std::to_string(id));
      auto lensName = r.text("lens");
      auto lens = lenses.find(lensName);
      if (lens == lenses.end()) r.fail("names the unknown lens '" + lensName + "'");
      char number[16];
      // The third card of an area with the prefix "AB" becomes "AB-03". The buffer holds a prefix
      // of up to 12 characters with two digits; snprintf cuts off anything longer. Adding or
      // moving a card renumbers those after it in the same area.
      std::snprintf(number, sizeof number, "%s-%02d", lens->second.prefix.c_str(), ++cardsPerArea[lens->second.area]);
      json doc{
          {"id", id},
          {"cardNum", number},
          {"area", lens->second.area},
          {"lensName", lensName},
          {"lensColor", lens->second.color},
          {"level", r.choice("level", kPsychLevels)},
          {"intensity", r.choice("intensity", kIntensities)},
          {"title", r.text("title")},
          {"subtitle", r.text("subtitle")},
          {"definition", r.text("definition")},
          {"psychChain", join(r.texts("chain"), "|")},
          {"example", r.text("example")},
          {"whenToUse", r.texts("whenToUse")},
          {"whenNotToUse", r.texts("whenNotToUse")},
          {"coreTension", r.text("coreTension")},
          {"behaviourUnderPressure", r.text("underPressure")},
          {"distortion", r.texts("distortion")},
          {"layers", r.text("layers")},
          {"generatedBy", r.texts("generatedBy", true)},
          {"generates", r.texts("generates", true)},
          {"powerLogic", r.integer("logic", 1, 9)},
          {"powerEmpathy", r.integer("empathy", 1, 9)},
          {"powerSuspense", r.integer("suspense", 1, 9)},
      };
      // Without a thinker the key is left out of the document altogether, and the search text
      // below takes an empty string in its place.
      if (auto thinker = r.optionalText("thinker")) doc["thinker"] = *thinker;
      std::vector<std::string> searched{lensName, doc.value("thinker", std::string())};
      for (auto field : {"title", "subtitle", "definition", "cardNum"}) searched.push_back(doc[field].get<std::string>());
      auto search = join(searched, " ");
      db.run("INSERT INTO psych_card (id, doc, area, lens, level, position, search_text) VALUES (?, ?, ?, ?, ?, ?, ?)",
             id, doc.dump(), lens->second.area, lensName, doc["level"].get<std::string>(), ++position,
             asciiLower(search));
    }
  }
}

// Must run after seedTechniques, because prescriptions are checked against the technique table.
void seedClinic(Connection& db, const std::vector<SeedFile>& files) {
  json groups = parseFile(fileAt(files, "clinic.json"));
  if (!groups.is_array()) throw SeedError("clinic.json: must be a list of groups");
  // Counts across all groups and doubles as position, while `group_order` counts the groups from
  // 1. Problem ids therefore depend on the order in the file.
  std::int64_t problemId = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    Record group(groups[g], "clinic.json group #" + std::to_string(g + 1));
    auto groupName = group.text("name");
    auto& problems = group.list("problems");
    for (size_t p = 0; p < problems.size(); ++p) {
      Record r(problems[p], "clinic.json " + groupName + " #" + std::to_string(p + 1));
      ++problemId;
      db.run(
          "INSERT INTO clinic_problem (id, slug, title, description, group_name, group_order, position) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          problemId, r.text("slug"), r.text("title"), r.text("description"), groupName,
          static_cast<std::int64_t>(g + 1), problemId);
      // Restarts for each problem, so the first technique listed gets 1. A problem without
      // `techniques` is stored with no prescriptions.
      std::int64_t position = 0;
      for (auto technique : r.ids("techniques")) {
        if (!db.query("SELECT 1 FROM technique WHERE id = ?", technique).step())
          r.fail("prescribes the unknown technique " + std::to_string(technique));
        db.run("INSERT INTO clinic_prescription (problem_id, technique_id, position) VALUES (?, ?, ?)", problemId,
               technique, ++position);
      }
    }
  }
}

// Names are compact five-item arrays rather than objects, so they are checked by hand here instead
// of through Record.
void seedNames(Connection& db, const std::vector<SeedFile>& files) {
  json seed = parseFile(fileAt(files, "names.json"));
  Record root(seed, "names.json");
  std::map<std::string, std::string> themes;
  auto& themeList = root.list("themes");
  for (size_t t = 0; t < themeList.size(); ++t) {
    Record theme(themeList[t], "names.json theme #" + std::to_string(t + 1));
    themes[theme.text("key")] = theme.text("displayName");
    // Each theme becomes two rows, one per gender: the key "sea" gives "sea-male" and
    // "sea-female". Both exist even if no name of that gender joins the theme.
    for (auto gender : {"male", "female"})
      db.run("INSERT INTO name_theme (slug, gender, display_name, position) VALUES (?, ?, ?, ?)",
             theme.text("key") + "-" + gender, gender, theme.text("displayName"), static_cast<std::int64_t>(t));
  }
  auto& names = root.list("names");
  // Pairs gender with name, so one name may appear once as male and once as female.
  std::set<std::pair<std::string, std::string>> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    auto where = "names.json name #" + std::to_string(i + 1);
    auto& entry = names[i];
    // The size is tested before the items are indexed. Origin and meaning need only be strings and
    // may be empty, unlike texts read through Record.
    if (!entry.is_array() || entry.size() != 5 || !entry[0].is_string() || !entry[1].is_string() ||
        !entry[2].is_string() || !entry[3].is_string() || !entry[4].is_array())
      throw SeedError(where + ": must be [name, \"m\" or \"f\", origin, meaning, [themes]]");
    auto name = entry[0].get<std::string>();
    auto g = entry[1].get<std::string>();
    // With an ASCII first letter, the one-byte substr below is a whole character and `letter` is
    // always from A to Z.
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') throw SeedError(where + ": names start with a capital A to Z");
    if (g != "m" && g != "f") throw SeedError(where + ": gender must be \"m\" or \"f\"");
    std::string gender = g == "m" ? "male" : "female";
    if (!seen.insert({gender, name}).second) throw SeedError(where + ": repeats " + name);
    auto origin = entry[2].get<std::string>(), meaning = entry[3].get<std::string>();
    // The id is the entry's place in the list, counted from 1, so inserting a name in the middle
    // changes the ids after it.
    db.run("INSERT INTO name (id, gender, name, origin, meaning, letter, search_text) VALUES (?, ?, ?, ?, ?, ?, ?)",
           static_cast<std::int64_t>(i + 1), gender, name, origin, meaning, name.substr(0, 1),
           asciiLower(name + " " + origin + " " + meaning));
    for (auto& theme : entry[4]) {
      if (!theme.is_string() || !themes.count(theme.get<std::string>()))
        throw SeedError(where + ": names an unknown theme");
      // Builds the same slug as the theme rows above; the two spellings must stay in step for the
      // reference to hold.
      db.run("INSERT INTO name_theme_member (theme, name_id) VALUES (?, ?)", theme.get<std::string>() + "-" + gender,
             static_cast<std::int64_t>(i + 1));
    }
  }
}

void seedHelp(Connection& db, const std::vector<SeedFile>& files) {
  json sections = parseFile(fileAt(files, "help.json"));
  if (!sections.is_array()) throw SeedError("help.json: must be a list of sections");
  // Runs on across sections, whereas `section_position` is the section's own index from 0.
  std::int64_t position = 0;
  for (size_t s = 0; s < sections.size(); ++s) {
    Record section(sections[s], "help.json section #" + std::to_string(s + 1));
    auto& articles = section.list("articles");
    for (size_t a = 0; a < articles.size(); ++a) {
      Record article(articles[a], "help.json " + section.text("id") + " article #" + std::to_string(a + 1));
      // The query sees the rows inserted earlier in this run, so an article id must be unique
      // across all sections, and a repeat is reported with its place in the file.
      if (db.query("SELECT 1 FROM help_article WHERE id = ?", article.text("id")).step())
        article.fail("repeats the id " + article.text("id"));
      db.run(
          "INSERT INTO help_article (id, section_id, section_label, section_position, label, html, position) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          article.text("id"), section.text("id"), section.text("label"), static_cast<std::int64_t>(s),
          article.text("label"), article.text("html"), ++position);
    }
  }
}

}  // namespace

// Pads to three digits without limiting to them: 7 gives "T-007" and 1234 gives "T-1234". The
// seed's largest id, 99999, fits the buffer easily.
std::string techniqueNumber(std::int64_t id) {
  char number[16];
  std::snprintf(number, sizeof number, "T-%03lld", static_cast<long long>(id));
  return number;
}

void seedContent(Connection& db, const std::vector<SeedFile>& files) {
  auto version = seedVersion(files);
  auto current = db.query("SELECT value FROM meta WHERE key = 'seed_version'");
  // A new database has no such row, so step() yields nothing and seeding goes ahead as it does for
  // a different version.
  if (current.step() && current.text(0) == version) return;

  Transaction transaction(db);
  // Rows go before the rows they reference, for instance prescriptions before problems and
  // techniques, and techniques before categories. A new content table has to be added here in its
  // right place, or its old rows would meet the new ones.
  db.exec(
      "DELETE FROM clinic_prescription; DELETE FROM clinic_problem; DELETE FROM technique_link; "
      "DELETE FROM technique; DELETE FROM category; DELETE FROM family; DELETE FROM psych_card; "
      "DELETE FROM psych_lens; DELETE FROM psych_area; DELETE FROM name_theme_member; DELETE FROM name_theme; "
      "DELETE FROM name; DELETE FROM help_article;");
  // The inner call runs first, as its result is an argument, so the category rows exist before any
  // technique refers to them.
  seedTechniques(db, files, seedFamilies(db, files));
  seedPsychology(db, files);
  seedClinic(db, files);
  seedNames(db, files);
  seedHelp(db, files);
  // Written in the same transaction as the content, so the mark and the rows it describes are
  // committed together. A SeedError from a step above leaves the function before this line and the
  // commit.
  db.run("INSERT INTO meta (key, value) VALUES ('seed_version', ?) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
         version);
  transaction.commit();
}

}  // namespace quillarc::service
