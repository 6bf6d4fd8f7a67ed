#pragma once
// One card on the trading table: what it is worth, which girl and level it shows, and which
// side's records it belongs to. Plain data; the table keeps one per card thrown.
namespace game {

class TradingCard {
 public:
  /// true for the opponent's cards and the player's scam card; nothing reads it.
  bool isSpecial = false;
  /// Added to its side's sum when the card lands on the table.
  int cost = 0;
  /// Opponent's cards: 1, 2 or 3 (picture star - 1, credited to count entry star). Player's
  /// cards: the picture index of the scroll they came from. The scam card: 3.
  int star = 0;
  /// The girl's index in the side's record list.
  int id = 0;
  /// 0: the angel records; any other value: the devil records.
  int side = 0;

  TradingCard() = default;
  /// Angel side (side 0).
  TradingCard(bool isSpecial_, int id_, int star_, int cost_) : isSpecial(isSpecial_), cost(cost_), star(star_), id(id_) {}
  TradingCard(bool isSpecial_, int id_, int side_, int star_, int cost_)
      : isSpecial(isSpecial_), cost(cost_), star(star_), id(id_), side(side_) {}

  int Id() const { return id; }
  void set_Id(int v) { id = v; }
  int Star() const { return star; }
  void set_Star(int v) { star = v; }
  int Cost() const { return cost; }
  void set_Cost(int v) { cost = v; }
  int Side() const { return side; }
  void set_Side(int v) { side = v; }
  bool IsSpecial() const { return isSpecial; }
  void set_IsSpecial(bool v) { isSpecial = v; }

  bool operator==(const TradingCard&) const = default;
};

}  // namespace game
