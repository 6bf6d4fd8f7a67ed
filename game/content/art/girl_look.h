#pragma once
// What tells one girl's cards from another's: her colours and features. Part of the card design
// data; the painters turn it into pictures.
#include <array>
#include <string_view>

#include "engine/math/color.h"

namespace game::art {

enum class HairStyle { Long, Bob, TwinTails, Ponytail, Buns, Wavy };
enum class Accessory { Ribbon, Flower, Glasses, StarClip, Headband, Earrings };

/// The names the design data uses, in enumeration order.
inline constexpr std::array<std::string_view, 6> kHairStyleNames{"long", "bob", "twinTails", "ponytail", "buns", "wavy"};
inline constexpr std::array<std::string_view, 6> kAccessoryNames{"ribbon",   "flower",   "glasses",
                                                                 "starClip", "headband", "earrings"};

struct GirlLook {
  engine::Color skin{0.98f, 0.86f, 0.77f, 1};
  engine::Color hair{0.35f, 0.22f, 0.15f, 1};
  engine::Color eyes{0.25f, 0.45f, 0.85f, 1};
  /// Her own colour: the basic card's background, outfit and accessory.
  engine::Color accent{1.0f, 0.55f, 0.7f, 1};
  HairStyle hairStyle = HairStyle::Long;
  Accessory accessory = Accessory::Ribbon;
};

}  // namespace game::art
