/*
 * Holds loaded card lists to the design lists in a fixed order: the number of records, then each
 * record's list lengths, then the range of each value. Repairs are made in place and each adds a
 * note, so a result without notes means the list is as it was loaded. A list with too many records
 * stops at the first step and comes back unchanged, with the reason in unrepairable.
 */
#include "game/cards/saved_bounds.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::saved_bounds {
namespace {

void ClampEntries(std::vector<int>& entries, int max, std::string_view what, std::size_t record, Repairs& repairs) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int clamped = std::clamp(entries[k], 0, max);
    if (clamped != entries[k]) {
      // The note is written before the entry is overwritten, as it needs the old value: a count of
      // -5 at index 1 of record 2 gives "record 2 count[1] -5 -> 0".
      repairs.notes.push_back(fmt::format("record {} {}[{}] {} -> {}", record, what, k, entries[k], clamped));
      entries[k] = clamped;
    }
  }
}

// Side records of older builds (and the design data itself) have four levels; the data check
// gives them the fifth, the actual image.
constexpr std::size_t kSideLevels = 5;

void FitLength(std::vector<int>& entries, const std::vector<int>& design, bool sideList, std::string_view what,
               std::size_t record, Repairs& repairs) {
  // With a design of four entries, a side list of seven is cut to five, any other list of seven to
  // four.
  const std::size_t longest = sideList ? std::max(design.size(), kSideLevels) : design.size();
  const bool padShort = !sideList;
  if (entries.size() > longest) {
    repairs.notes.push_back(fmt::format("record {} {} cut from {} to {} entries", record, what, entries.size(),
                                        longest));
    entries.resize(longest);
  } else if (padShort && entries.size() < design.size()) {
    repairs.notes.push_back(fmt::format("record {} {} filled from {} to {} entries", record, what, entries.size(),
                                        design.size()));
    // Only the tail is copied, so loaded values stay: two entries against a design of four gain
    // the design's entries 2 and 3.
    entries.insert(entries.end(), design.begin() + static_cast<std::ptrdiff_t>(entries.size()), design.end());
  }
}

template <class R>
bool FitRecordCount(std::vector<R>& loaded, const std::vector<R>& design, Repairs& repairs) {
  if (design.empty()) return true;
  if (loaded.size() > design.size()) {
    repairs.unrepairable =
        fmt::format("it holds {} records but the game has {} girls", loaded.size(), design.size());
    return false;
  }
  if (loaded.size() < design.size()) {
    repairs.notes.push_back(fmt::format("{} missing records added from the starting cards", design.size() - loaded.size()));
    // Records are matched to girls by position, so the missing ones are the last: three loaded
    // against five gain the design's records 3 and 4.
    loaded.insert(loaded.end(), design.begin() + static_cast<std::ptrdiff_t>(loaded.size()), design.end());
  }
  return true;
}

template <class R>
void CheckRecord(R& record, const R* design, bool sideList, std::size_t index, Repairs& repairs) {
  if (design != nullptr) {
    FitLength(record.currentCardPower, design->currentCardPower, sideList, "powers", index, repairs);
    FitLength(record.currentCardAmount, design->currentCardAmount, sideList, "counts", index, repairs);
  }
  // Values are clamped after the lengths are fitted, so entries copied from the design are checked
  // too and entries cut off leave no note.
  ClampEntries(record.currentCardPower, kMaxCardPower, "power", index, repairs);
  ClampEntries(record.currentCardAmount, kMaxCardCount, "count", index, repairs);
}

}  // namespace

Repairs RepairCardList(std::vector<CardDB>& loaded, const std::vector<CardDB>& design, bool sideList) {
  Repairs repairs;
  if (!FitRecordCount(loaded, design, repairs)) return repairs;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    // FitRecordCount has made both lists equally long unless the design is empty, so design[i] is
    // in range here.
    CheckRecord(loaded[i], design.empty() ? nullptr : &design[i], sideList, i, repairs);
  }
  return repairs;
}

Repairs RepairCardList(std::vector<OpponentCardDB>& loaded, const std::vector<OpponentCardDB>& design) {
  Repairs repairs;
  if (!FitRecordCount(loaded, design, repairs)) return repairs;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    CheckRecord(loaded[i], design.empty() ? nullptr : &design[i], false, i, repairs);
  }
  return repairs;
}

int BoundStageNum(int value, bool& repaired) {
  const int bounded = std::clamp(value, 0, kMaxStageNum);
  // Assigned on every call, not accumulated: -3 returns 0 with true, and a following 7 returns 7
  // with false.
  repaired = bounded != value;
  return bounded;
}

}  // namespace game::saved_bounds
