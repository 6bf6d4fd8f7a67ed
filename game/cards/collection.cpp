/*
 * Maps the six cells of a page onto one running line number, in which the records of cardDBs come
 * first and those of opponentCardDBs follow. UpdateButtons settles ownership, picture and click
 * for each cell; the paging methods only move index and call it again. A click hands the running
 * number to ShowPage, together with the basic count for a special line, and OpenLineDetail opens
 * the view from that. Ownership is read from the card manager at each redraw and not kept here.
 */
#include "game/cards/collection.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection_grid.h"

namespace game {
namespace {

// Only the first three amounts count: {0, 0, 1} is owned, {0, 0, 0, 4} is not. A shorter or empty
// list is read as far as it goes.
bool AnyOfThreeOwned(const std::vector<int>& amounts) {
  for (std::size_t k = 0; k < 3 && k < amounts.size(); ++k)
    if (amounts[k] > 0) return true;
  return false;
}

}  // namespace

int Collection::PageCount() const {
  const CardManager* cards = CardManager::Instance();
  const int lines = cards ? static_cast<int>(cards->cardDBs.size() + cards->opponentCardDBs.size()) : 0;
  // Rounds up, so 13 lines give (13 + 5) / 6 = 3 pages. The floor of 1 keeps the "1/1" label and
  // the wrap in PrePage valid when there are no lines.
  return std::max(1, (lines + kEntries - 1) / kEntries);
}

void Collection::OnEnable() { UpdateButtons(); }

// Also used for cells past the last line, which look locked under an empty caption.
void Collection::DrawLocked(int i) {
  if (engine::GameObject* button = ObjectAt(buttons, i)) {
    SetButtonEnabled(button, false);
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.RemoveAllListeners();
  }
  SetImageEnabled(ObjectAt(Images, i), false);
  SetChildShown(ObjectAt(frames, i), 1, true);
  SetChildShown(ObjectAt(frames, i), 3, false);
}

void Collection::UpdateButtons() {
  CardManager* cards = CardManager::Instance();
  if (!cards) {
    engine::Debug::LogWarning("Collection: no card manager; the collection shows nothing");
    return;
  }
  const int n = static_cast<int>(cards->cardDBs.size());
  const int m = static_cast<int>(cards->opponentCardDBs.size());
  // A page left behind by fewer lines (an older save) starts again from the first.
  if (index >= PageCount()) index = 0;
  if (engine::Text* label = pageText.get()) label->set_text(fmt::format("{}/{}", index + 1, PageCount()));
  for (int i = 0; i < kEntries; ++i) {
    // With n = 8 and index = 1, cell 1 is s = 7, the last basic line ("Stage 8"), and cell 2 is s
    // = 8, the first special one ("Special 1").
    const int s = i + kEntries * index;
    if (static_cast<std::size_t>(i) < captions.size()) {
      if (engine::Text* caption = captions[static_cast<std::size_t>(i)].get())
        caption->set_text(s < n ? fmt::format("Stage {}", s + 1) : s < n + m ? fmt::format("Special {}", s - n + 1) : "");
    }
    engine::TexturePtr picture;
    bool owned = false;
    if (s < n) {
      owned = AnyOfThreeOwned(cards->cardDBs[static_cast<std::size_t>(s)].currentCardAmount);
      if (owned) picture = cards->SearchSprite(s);
    } else if (s < n + m) {
      owned = AnyOfThreeOwned(cards->opponentCardDBs[static_cast<std::size_t>(s - n)].currentCardAmount);
      if (owned) picture = cards->SearchSprite(s, n);
    }
    if (!owned) {
      DrawLocked(i);
      continue;
    }
    engine::GameObject* button = ObjectAt(buttons, i);
    if (button) {
      SetButtonEnabled(button, true);
      if (auto* b = button->GetComponent<engine::Button>()) {
        // The same six buttons serve every page, so the previous page's handler has to go before
        // this line's is added.
        b->onClick.RemoveAllListeners();
        engine::Ref<Collection> self = this;
        const bool special = s >= n;
        b->onClick.Add(engine::Delegate<>::Bound(this, [self, s, n, special] {
          Collection* screen = self.get();
          if (!screen) return;
          if (special) screen->ShowPage(s, n);
          else screen->ShowPage(s);
        }));
      }
    }
    SetChildShown(ObjectAt(frames, i), 1, false);
    SetChildShown(ObjectAt(frames, i), 3, true);
    if (engine::GameObject* holder = ObjectAt(Images, i)) {
      if (auto* image = holder->GetComponent<engine::Image>()) {
        image->set_enabled(true);
        image->sprite = WholeSprite(picture);
      }
    }
  }
}

void Collection::NextPage() {
  index = index + 1 >= PageCount() ? 0 : index + 1;
  UpdateButtons();
  engine::Debug::Log(fmt::format("{}", index));
}

void Collection::PrePage() {
  // Wraps from the first page to the last; PageCount is at least 1, so index never becomes
  // negative.
  index = index == 0 ? PageCount() - 1 : index - 1;
  UpdateButtons();
  engine::Debug::Log(fmt::format("{}", index));
}

void Collection::ShowPage(int line) { OpenLineDetail(ShowThree.get(), line); }

void Collection::ShowPage(int line, int dbCount) { OpenLineDetail(ShowThree.get(), line, dbCount); }

}  // namespace game
