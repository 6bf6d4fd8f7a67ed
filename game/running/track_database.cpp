/*
 * Turns the JSON design file into a checked TrackDatabase and answers per-stage lookups on it.
 * Load reads the text and hands it to Parse, where a Reader walks the document and stops at the
 * first bad entry by throwing an error that names file, place and reason. What passes is then
 * checked as a whole, and a finish beyond its route drops the database again and leaves an error
 * text. Lookups wrap the stage number, so stages can go on past the ends of the lists.
 */
#include "game/running/track_database.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "game/running/track_checks.h"
#include "game/util/design_file.h"

namespace game {
namespace {

using nlohmann::json;

// A float of the track's scale: finite and well inside float's range.
bool FitsFloat(const json& v) {
  const double d = v.get<double>();
  // Tested as a double before narrowing: 1e39 is finite here but would overflow a float.
  return std::isfinite(d) && std::fabs(d) <= 1e9;
}

// The caller must pass n > 0, as the remainder is undefined for 0. With n = 3, stage 7 gives 1 and
// stage -2 gives 0.
std::size_t Wrap(int stage, std::size_t n) { return stage <= 0 ? 0 : static_cast<std::size_t>(stage) % n; }

// Checks and converts in one pass. The `where` passed down is the path of the entry, such as
// trackObjects[2].trackObjects[5], so an error points at the place to edit.
class Reader {
 public:
  Reader(std::string file, const engine::Resources& templates) : file_(std::move(file)), templates_(templates) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw DesignDataError::At(file_, where, what);
  }

  const json& Member(const json& obj, const char* name, const std::string& where) const {
    if (!obj.is_object()) Fail(where, "must be an object");
    auto it = obj.find(name);
    if (it == obj.end()) Fail(where, fmt::format("field \"{}\" is missing", name));
    return *it;
  }

  const json& NonEmptyArray(const json& obj, const char* name, const std::string& where) const {
    const json& v = Member(obj, name, where);
    if (!v.is_array()) Fail(where, fmt::format("field \"{}\" must be a list", name));
    if (v.empty()) Fail(where, fmt::format("field \"{}\" is an empty list", name));
    return v;
  }

  int Int(const json& v, const std::string& where, const char* field) const {
    if (!v.is_number_integer()) Fail(where, fmt::format("field \"{}\" must be a whole number", field));
    // The JSON library keeps parsed non-negative integers as unsigned, so each signedness gets its
    // own comparison; 3000000000 is refused here instead of being narrowed below.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                               : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX))
      Fail(where, fmt::format("field \"{}\": {} is out of range", field, v.dump()));
    return v.get<int>();
  }

  float Number(const json& v, const std::string& where, const char* field) const {
    if (!v.is_number()) Fail(where, fmt::format("field \"{}\" must be a number", field));
    if (!FitsFloat(v)) Fail(where, fmt::format("field \"{}\": {} is out of range", field, v.dump()));
    return v.get<float>();
  }

  engine::Vector3 Vec3(const json& v, const std::string& where, const char* field) const {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      Fail(where, fmt::format("field \"{}\" must be a list of three numbers", field));
    for (const json& n : v)
      if (!FitsFloat(n)) Fail(where, fmt::format("field \"{}\": {} is out of range", field, n.dump()));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  /// An enumeration given by name or by number.
  template <class E>
  E Enum(const json& v, const std::vector<std::string>& names, const std::string& where, const char* field) const {
    if (v.is_string()) {
      // The position in names becomes the enumerator's value, so names must be listed in the
      // enumeration's order from 0: "Left" in the routes' list is index 2, PieceShape::Left.
      for (std::size_t i = 0; i < names.size(); ++i)
        if (v.get<std::string>() == names[i]) return static_cast<E>(i);
      Fail(where, fmt::format("field \"{}\": unknown value \"{}\" (expected one of {})", field, v.get<std::string>(),
                              fmt::join(names, ", ")));
    }
    if (v.is_number_integer()) {
      int n = v.get<int>();
      if (n >= 0 && n < static_cast<int>(names.size())) return static_cast<E>(n);
      Fail(where, fmt::format("field \"{}\": {} is out of range 0..{}", field, n, names.size() - 1));
    }
    Fail(where, fmt::format("field \"{}\" must be a name or a number", field));
  }

  // Routes, object lists and sides must all be present and non-empty, so the lookups on a database
  // returned from here find an entry for every stage.
  TrackDatabase Read(const json& root) const {
    TrackDatabase db;
    const json& routes = NonEmptyArray(root, "routes", "top level");
    for (std::size_t i = 0; i < routes.size(); ++i) {
      const std::string where = fmt::format("routes[{}]", i);
      const json& shapes = NonEmptyArray(routes[i], "route", where);
      RouteData r;
      for (std::size_t k = 0; k < shapes.size(); ++k)
        r.route.push_back(Enum<RouteData::PieceShape>(shapes[k], {"Straight", "Right", "Left"},
                                                      fmt::format("{}.route[{}]", where, k), "route"));
      db.routeData.push_back(std::move(r));
    }

    const json& lists = NonEmptyArray(root, "trackObjects", "top level");
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const std::string where = fmt::format("trackObjects[{}]", i);
      const json& elements = NonEmptyArray(lists[i], "trackObjects", where);
      // Refused before the elements are read, so an oversized list costs no template loading.
      if (elements.size() > track_checks::kMaxObjectsPerList)
        Fail(where, fmt::format("field \"trackObjects\" holds {} objects, more than the {} a track may have",
                                elements.size(), track_checks::kMaxObjectsPerList));
      TrackObjectData data;
      for (std::size_t k = 0; k < elements.size(); ++k) {
        const std::string at = fmt::format("{}.trackObjects[{}]", where, k);
        const json& e = elements[k];
        TrackObjectData::TrackObjectDataElement el;
        el.location = Int(Member(e, "location", at), at, "location");
        // The upper bound can't be tested here, because the route this list meets depends on the
        // stage; Parse checks the finish afterwards.
        if (el.location < 0) Fail(at, "field \"location\" must not be negative");
        // Member above has proved e to be an object, so find can be used directly. Optional fields
        // that are absent keep the element's defaults.
        if (auto it = e.find("position"); it != e.end())
          el.position = Enum<TrackObjectData::ObjectPosition>(
              *it, {"Middle", "MiddleLeft", "Left", "MiddleRight", "Right"}, at, "position");
        const json& prefab = Member(e, "prefab", at);
        if (!prefab.is_string()) Fail(at, "field \"prefab\" must be a template name");
        el.prefabName = prefab.get<std::string>();
        // Looked up before Load so that a misspelt name is reported with its place in the file.
        if (!templates_.Contains(el.prefabName))
          Fail(at, fmt::format("field \"prefab\": unknown template \"{}\"", el.prefabName));
        el.prefab = templates_.Load(el.prefabName);
        if (auto it = e.find("offsetPosition"); it != e.end()) el.offsetPosition = Vec3(*it, at, "offsetPosition");
        if (auto it = e.find("offsetRotation"); it != e.end()) el.offsetRotation = Vec3(*it, at, "offsetRotation");
        if (auto it = e.find("offsetScale"); it != e.end()) el.offsetScale = Number(*it, at, "offsetScale");
        if (auto it = e.find("objectValue"); it != e.end()) el.objectValue = Int(*it, at, "objectValue");
        data.trackObjects.push_back(std::move(el));
      }
      db.trackObjectData.push_back(std::move(data));
    }

    const json& sides = NonEmptyArray(root, "trackBasicType", "top level");
    for (std::size_t i = 0; i < sides.size(); ++i) {
      if (sides[i].is_boolean()) db.trackBasicType.push_back(sides[i].get<bool>());
      else if (sides[i].is_string() && (sides[i] == "angel" || sides[i] == "devil"))
        db.trackBasicType.push_back(sides[i] == "angel");
      else Fail(fmt::format("trackBasicType[{}]", i), "must be true (angel), false (devil), \"angel\" or \"devil\"");
    }
    return db;
  }

 private:
  std::string file_;
  // Held by reference: the resources must outlive the reader, which Parse keeps on its stack.
  const engine::Resources& templates_;
};

}  // namespace

TrackData TrackDatabase::GetTrackData(int stage) const {
  TrackData d;
  // The two lists wrap separately: with 3 routes and 4 object lists, stage 7 pairs route 1 with
  // list 3. An empty list leaves its part empty.
  if (!routeData.empty()) d.routeData = routeData[Wrap(stage, routeData.size())];
  if (!trackObjectData.empty()) d.trackObjectData = trackObjectData[Wrap(stage, trackObjectData.size())];
  return d;
}

bool TrackDatabase::TrackBasicType(int stage) const {
  return trackBasicType.empty() ? true : trackBasicType[Wrap(stage, trackBasicType.size())];
}

TrackDatabase::LoadResult TrackDatabase::Parse(const std::string& text, const std::string& fileName,
                                               const engine::Resources& templates) {
  LoadResult result;
  Reader reader(fileName, templates);
  result.database = ParseDesignJson<TrackDatabase>(
      text, fileName, [&](const json& root) { return reader.Read(root); }, result.error);
  if (result.database) {
    // Needs the complete database, since it compares lists with routes. A finish at location 7 on
    // a route of 7 pieces fails, because the indexes end at 6; the database is then dropped so
    // that this error does not travel with a usable result.
    if (std::string unreachable = track_checks::UnreachableFinish(*result.database); !unreachable.empty()) {
      result.error = fmt::format("{}: {}", fileName, unreachable);
      result.database.reset();
    }
  }
  return result;
}

TrackDatabase::LoadResult TrackDatabase::Load(const std::filesystem::path& file, const engine::Resources& templates) {
  LoadResult result;
  // Parse makes its own result, so the error filled here is returned only when no text was read.
  if (std::optional<std::string> text = ReadDesignFile(file, result.error))
    return Parse(*text, file.string(), templates);
  return result;
}

}  // namespace game
