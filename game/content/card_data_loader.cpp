/*
 * Turns the text of the card design file into checked design data, or into an error message. Load
 * reads the file and hands its text to Parse, which has a Reader walk the JSON from the top down.
 * As it descends, the Reader builds up the path of the current field, so that the first broken
 * rule ends the reading with an exception that names the exact spot. No partly read data is
 * returned from it.
 */
#include "game/content/card_data_loader.h"

#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "game/content/asset_paths.h"
#include "game/util/design_file.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::size_t kBasicLevels = 4;
// Side records may have either length, so the two values are the lower and upper bounds given to
// Record.
constexpr std::size_t kOldSideLevels = 4;
constexpr std::size_t kSideLevels = 5;
constexpr std::size_t kSpecialLevels = 4;
constexpr int kMaxCardLevel = 4;

// Checks and converts one parsed document. The helpers return references into that document, so it
// must outlive the call to Read; the finished data holds its own copies.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  CardDesignData Read(const json& root) {
    if (!root.is_object()) Fail("top level", "must be an object");
    CardDesignData data;
    const json& girls = NonEmptyList(root, "girls", "");
    for (std::size_t i = 0; i < girls.size(); ++i) {
      const std::string where = fmt::format("girls[{}]", i);
      const json& g = Object(girls[i], where);
      GirlDesign girl;
      girl.name = Name(g, where);
      girl.look = Look(Member(g, "look", where), where + ".look");
      girl.basic = Record(Member(g, "basic", where), where + ".basic", kBasicLevels, kBasicLevels);
      girl.angel = Record(Member(g, "angel", where), where + ".angel", kOldSideLevels, kSideLevels);
      girl.devil = Record(Member(g, "devil", where), where + ".devil", kOldSideLevels, kSideLevels);
      // The first girl sets the length for both sides. If girls[0].angel has 5 entries, a later
      // girl's angel record with 4 is refused, though 4 is allowed by itself.
      if (i > 0) {
        // The card manager decides from the first record whether a side list needs its fifth level.
        SameLength(girl.angel, data.girls.front().angel, where + ".angel", "girls[0].angel");
        SameLength(girl.devil, data.girls.front().devil, where + ".devil", "girls[0].devil");
      }
      data.girls.push_back(std::move(girl));
    }
    const json& lines = NonEmptyList(root, "specialLines", "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string where = fmt::format("specialLines[{}]", i);
      const json& s = Object(lines[i], where);
      SpecialLineDesign line;
      line.name = Name(s, where);
      line.look = Look(Member(s, "look", where), where + ".look");
      // A special line keeps its lists directly in its own object, with no nested record, and no
      // starting level is read for it.
      line.record.currentCardPower = Levels(s, "currentCardPower", where, kSpecialLevels, kSpecialLevels);
      line.record.currentCardAmount = Levels(s, "currentCardAmount", where, kSpecialLevels, kSpecialLevels);
      data.specialLines.push_back(std::move(line));
    }
    return data;
  }

 private:
  // Being noreturn lets the checks use what they tested right after the call, and lets Choice end
  // without a return value.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw DesignDataError::At(file_, where, what);
  }

  // Joins with a dot except at the top level: "" and "girls" give "girls", while "girls[0].look"
  // and "skin" give "girls[0].look.skin".
  static std::string Path(const std::string& where, const char* field) {
    return where.empty() ? std::string(field) : fmt::format("{}.{}", where, field);
  }

  const json& Object(const json& v, const std::string& where) const {
    if (!v.is_object()) Fail(where, "must be an object");
    return v;
  }

  const json& Member(const json& obj, const char* field, const std::string& where) const {
    auto it = obj.find(field);
    if (it == obj.end()) Fail(Path(where, field), "is missing");
    return *it;
  }

  // An empty list is refused as well as a value of another type, so the data has at least one girl
  // and one special line.
  const json& NonEmptyList(const json& obj, const char* field, const std::string& where) const {
    const json& v = Member(obj, field, where);
    if (!v.is_array() || v.empty()) Fail(Path(where, field), "must be a non-empty list");
    return v;
  }

  std::string Name(const json& obj, const std::string& where) const {
    const json& v = Member(obj, "name", where);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(where + ".name", "must be a non-empty text");
    return v.get<std::string>();
  }

  engine::Color Colour(const json& obj, const char* field, const std::string& where) const {
    const json& v = Member(obj, field, where);
    const std::string at = Path(where, field);
    if (!v.is_string()) Fail(at, "must be a colour \"#rrggbb\"");
    const std::string text = v.get<std::string>();
    // The digits are checked here because strtoul would accept a sign or leading blanks and stop
    // quietly at the first bad character. Once this has passed, "#ff8800" converts as the six
    // digits after the '#', giving 0xff8800.
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      Fail(at, fmt::format("\"{}\" is not a colour \"#rrggbb\"", text));
    return engine::Color::FromHex(static_cast<std::uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16)));
  }

  // Returns the enumerator whose number is the name's position in `names`, so both must keep the
  // same order: "bob" is at index 1 and becomes HairStyle::Bob. Adding a style or accessory means
  // extending the enumeration and its names together.
  template <class E, std::size_t N>
  E Choice(const json& obj, const char* field, const std::string& where,
           const std::array<std::string_view, N>& names) const {
    const json& v = Member(obj, field, where);
    const std::string at = Path(where, field);
    if (!v.is_string()) Fail(at, fmt::format("must be one of {}", fmt::join(names, ", ")));
    const std::string text = v.get<std::string>();
    // The match is exact, capitals included: "twintails" is refused where "twinTails" is accepted.
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == text) return static_cast<E>(i);
    Fail(at, fmt::format("unknown value \"{}\" (expected one of {})", text, fmt::join(names, ", ")));
  }

  art::GirlLook Look(const json& v, const std::string& where) const {
    const json& obj = Object(v, where);
    art::GirlLook look;
    look.skin = Colour(obj, "skin", where);
    look.hair = Colour(obj, "hair", where);
    look.eyes = Colour(obj, "eyes", where);
    look.accent = Colour(obj, "accent", where);
    look.hairStyle = Choice<art::HairStyle>(obj, "hairStyle", where, art::kHairStyleNames);
    look.accessory = Choice<art::Accessory>(obj, "accessory", where, art::kAccessoryNames);
    return look;
  }

  std::vector<int> Levels(const json& obj, const char* field, const std::string& where, std::size_t minLevels,
                          std::size_t maxLevels) const {
    const json& v = Member(obj, field, where);
    const std::string at = Path(where, field);
    if (!v.is_array()) Fail(at, "must be a list of whole numbers");
    std::vector<int> out;
    for (const json& e : v) {
      // A number written with a decimal point, such as 3.0, is refused too, because the JSON
      // library stores it as floating point.
      if (!e.is_number_integer()) Fail(at, "must be a list of whole numbers");
      // Read in the wider type so that the limits are checked before the value is narrowed to int.
      const long long n = e.get<long long>();
      if (n < 0) Fail(at, "must not hold negative numbers");
      if (n > 1000000) Fail(at, fmt::format("{} is too large (at most 1000000)", n));
      out.push_back(static_cast<int>(n));
    }
    // Checked after the entries, so a bad number is reported before a wrong length. With equal
    // bounds the message gives a single count instead of a range.
    if (out.size() < minLevels || out.size() > maxLevels) {
      Fail(at, minLevels == maxLevels
                   ? fmt::format("must have {} entries, has {}", minLevels, out.size())
                   : fmt::format("must have {} to {} entries, has {}", minLevels, maxLevels, out.size()));
    }
    return out;
  }

  CardDB Record(const json& v, const std::string& where, std::size_t minLevels, std::size_t maxLevels) const {
    const json& obj = Object(v, where);
    CardDB record;
    // The level is optional; without it the record keeps the default of CardDB.
    if (auto it = obj.find("currentCardLevel"); it != obj.end()) {
      // The type test comes first, so the value is not converted unless it is a whole number.
      if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kMaxCardLevel)
        Fail(where + ".currentCardLevel", fmt::format("must be a whole number from 0 to {}", kMaxCardLevel));
      record.currentCardLevel = it->get<int>();
    }
    record.currentCardPower = Levels(obj, "currentCardPower", where, minLevels, maxLevels);
    record.currentCardAmount = Levels(obj, "currentCardAmount", where, minLevels, maxLevels);
    // Both lists are indexed by level, and for side records each could pass its own check with a
    // different length, such as 4 powers and 5 amounts.
    if (record.currentCardPower.size() != record.currentCardAmount.size())
      Fail(where, "currentCardPower and currentCardAmount must have the same number of entries");
    return record;
  }

  // Comparing the amounts is enough, because Record has already made sure that each record has as
  // many powers as amounts.
  void SameLength(const CardDB& record, const CardDB& first, const std::string& where, const char* firstName) const {
    if (record.currentCardAmount.size() != first.currentCardAmount.size())
      Fail(where + ".currentCardAmount",
           fmt::format("must have {} entries like {}", first.currentCardAmount.size(), firstName));
  }

  std::string file_;
};

}  // namespace

CardDataLoader::Result CardDataLoader::Parse(const std::string& text, const std::string& fileName) {
  Result result;
  Reader reader(fileName);
  // The file name is used twice: the Reader puts it in its own errors, and ParseDesignJson
  // receives it along with the text.
  result.data = ParseDesignJson<CardDesignData>(
      text, fileName, [&](const json& root) { return reader.Read(root); }, result.error);
  return result;
}

std::filesystem::path CardDataLoader::DefaultFile() { return content::AssetPath("cards.json"); }

CardDataLoader::Result CardDataLoader::Load(const std::filesystem::path& file) {
  Result result;
  // If the file cannot be read, Parse is skipped and the result goes back without data, carrying
  // the error slot that was given to ReadDesignFile.
  if (std::optional<std::string> text = ReadDesignFile(file, result.error)) return Parse(*text, file.string());
  return result;
}

}  // namespace game
