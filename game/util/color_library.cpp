/*
 * Gives the named colours fixed numbers and looks them up by number. One map serves the whole
 * process; the first GetColorAt builds it through InitializeDictionary, and RandomColor draws a
 * number and takes the same path.
 */
#include "game/util/color_library.h"

#include <array>
#include <memory>

namespace game {
namespace {

// Absent until first needed; it then lives for the whole process.
std::unique_ptr<std::map<int, engine::Color>>& Dictionary() {
  // Handed out by reference so that InitializeDictionary can replace the map it owns.
  static std::unique_ptr<std::map<int, engine::Color>> dictionary;
  return dictionary;
}

}  // namespace

// Does not build the map: the result is null until InitializeDictionary or GetColorAt has run.
const std::map<int, engine::Color>* ColorLibrary::ColorDictionary() { return Dictionary().get(); }

void ColorLibrary::InitializeDictionary() {
  using C = ColorLibrary;
  // A colour's number is its position here: AliceBlue is 0 and AntiqueWhite 1. Inserting or moving
  // an entry renumbers those after it, and VimlaYellow and BestRed must stay last, at 140 and 141,
  // to remain outside RandomColor's range.
  static constexpr std::array<engine::Color, kColorCount> kNumbered = {
      C::AliceBlue, C::AntiqueWhite, C::Aqua, C::Aquamarine, C::Azure, C::Beige, C::Bisque, C::Black, C::BlanchedAlmond, C::Blue,
      C::BlueViolet, C::Brown, C::Burlywood, C::CadetBlue, C::Chartreuse, C::Chocolate, C::Coral, C::CornflowerBlue, C::Cornsilk,
      C::Crimson, C::Cyan, C::DarkBlue, C::DarkCyan, C::DarkGoldenrod, C::DarkGray, C::DarkGreen, C::DarkKhaki, C::DarkMagenta,
      C::DarkOliveGreen, C::DarkOrange, C::DarkOrchid, C::DarkRed, C::DarkSalmon, C::DarkSeaGreen, C::DarkSlateBlue,
      C::DarkSlateGray, C::DarkTurquoise, C::DarkViolet, C::DeepPink, C::DeepSkyBlue, C::DimGray, C::DodgerBlue, C::FireBrick,
      C::FloralWhite, C::ForestGreen, C::Fuchsia, C::Gainsboro, C::GhostWhite, C::Gold, C::Goldenrod, C::Gray, C::Green, C::GreenYellow,
      C::Honeydew, C::HotPink, C::IndianRed, C::Indigo, C::Ivory, C::Khaki, C::Lavender, C::Lavenderblush, C::LawnGreen, C::LemonChiffon,
      C::LightBlue, C::LightCoral, C::LightCyan, C::LightGoldenodYellow, C::LightGray, C::LightGreen, C::LightPink, C::LightSalmon,
      C::LightSeaGreen, C::LightSkyBlue, C::LightSlateGray, C::LightSteelBlue, C::LightYellow, C::Lime, C::LimeGreen, C::Linen,
      C::Magenta, C::Maroon, C::MediumAquamarine, C::MediumBlue, C::MediumOrchid, C::MediumPurple, C::MediumSeaGreen,
      C::MediumSlateBlue, C::MediumSpringGreen, C::MediumTurquoise, C::MediumVioletRed, C::MidnightBlue, C::Mintcream,
      C::MistyRose, C::Moccasin, C::NavajoWhite, C::Navy, C::OldLace, C::Olive, C::Olivedrab, C::Orange, C::Orangered, C::Orchid,
      C::PaleGoldenrod, C::PaleGreen, C::PaleTurquoise, C::PaleVioletred, C::PapayaWhip, C::PeachPuff, C::Peru, C::Pink, C::Plum,
      C::PowderBlue, C::Purple, C::Red, C::RosyBrown, C::RoyalBlue, C::SaddleBrown, C::Salmon, C::SandyBrown, C::SeaGreen, C::Seashell,
      C::Sienna, C::Silver, C::SkyBlue, C::SlateBlue, C::SlateGray, C::Snow, C::SpringGreen, C::SteelBlue, C::Tan, C::Teal, C::Thistle,
      C::Tomato, C::Turquoise, C::Violet, C::Wheat, C::White, C::WhiteSmoke, C::Yellow, C::YellowGreen, C::VimlaYellow, C::BestRed};
  auto dictionary = std::make_unique<std::map<int, engine::Color>>();
  for (int i = 0; i < kColorCount; ++i) dictionary->emplace(i, kNumbered[static_cast<std::size_t>(i)]);
  // Installed only once full. A repeated call frees the previous map, so pointers from an earlier
  // ColorDictionary call become invalid.
  Dictionary() = std::move(dictionary);
}

engine::Color ColorLibrary::GetColorAt(int index) {
  // Done before the range check, so even an index without a colour leaves the map built.
  if (!Dictionary()) InitializeDictionary();
  // A negative index has no entry either: it gets white, like an index past the end.
  if (index < 0 || index >= kColorCount) return engine::Color::white();
  // Cannot throw, because InitializeDictionary enters every number from 0 to kColorCount - 1.
  return Dictionary()->at(index);
}

// VimlaYellow and BestRed are never drawn, though GetColorAt still returns them for 140 and 141.
engine::Color ColorLibrary::RandomColor(engine::Random& random) {
  // Range excludes its maximum: 0..139.
  return GetColorAt(random.Range(0, kWebColorCount));
}

}  // namespace game
