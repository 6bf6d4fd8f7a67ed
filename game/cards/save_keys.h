#pragma once
// Every key the game keeps in the save store, with the type it is stored as. Nothing else is
// saved; a missing key is created from the in-memory value by whoever reads it first.
#include <array>
#include <string_view>

namespace game::save_keys {

/// int: the 0-based stage number.
inline constexpr std::string_view kStageNum = "StageNum";
/// int: a stage chosen for a replay; 0 means none pending.
inline constexpr std::string_view kTmpStageNum = "TmpStageNum";
/// int, 0 or 1: the trading scene has been entered.
inline constexpr std::string_view kIsTradeUI = "IsTradeUI";
/// float, 0 to 1: the card-pack progress bar.
inline constexpr std::string_view kPercentage = "Percentage";
/// bool: the card-pack button's pack was earned this stage.
inline constexpr std::string_view kIsCardPackOpened = "isCardPackOpened";
/// List of CardDB: the basic records, one per girl.
inline constexpr std::string_view kCardDB = "CardDB";
/// List of CardDB: the angel-side records, one per girl.
inline constexpr std::string_view kCardDBsAngel = "cardDBs_Angel";
/// List of CardDB: the devil-side records, one per girl.
inline constexpr std::string_view kCardDBsDevil = "cardDBs_Devil";
/// List of OpponentCardDB: the special card lines.
inline constexpr std::string_view kOpponentCardDB = "OpponentCardDB";

struct KeyType {
  std::string_view key;
  /// The save store's type name ("int", "float", "bool", "records").
  std::string_view type;
};

inline constexpr std::array<KeyType, 9> kAll{{
    {kStageNum, "int"},
    {kTmpStageNum, "int"},
    {kIsTradeUI, "int"},
    {kPercentage, "float"},
    {kIsCardPackOpened, "bool"},
    {kCardDB, "records"},
    {kCardDBsAngel, "records"},
    {kCardDBsDevil, "records"},
    {kOpponentCardDB, "records"},
}};

}  // namespace game::save_keys
