#pragma once
// Groups design values into a fold-out section. Kept as a plain annotation so the grouping that
// scene builders follow stays written next to the fields; this game has no design tools that read
// it, and it has no effect at run time.
//
//   static constexpr game::FoldoutAttribute kRewardsFoldout{"Rewards", true};
#include <string_view>

namespace game {

struct FoldoutAttribute {
  std::string_view name;
  bool foldEverything = false;
  bool readOnly = false;
  bool styled = false;
  int colorNum = 0;

  constexpr explicit FoldoutAttribute(std::string_view name_, bool foldEverything_ = false, bool readOnly_ = false,
                                      bool styled_ = false, int index = 0)
      : name(name_), foldEverything(foldEverything_), readOnly(readOnly_), styled(styled_), colorNum(index) {}
};

}  // namespace game
