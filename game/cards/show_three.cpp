/*
 * Turns the card manager's counts into what the images in imgs show: a count of at least 1 shows
 * the card and makes it tappable, anything less shows the missing look and removes the tap. The
 * basic and special line views share DrawOwned and DrawMissing, while the gallery does its own
 * drawing because its images have other children. A tap on an owned card leads to ShowImage, and
 * the replay button leads to GotoStage, which records the stage and requests the replay.
 */
#include "game/cards/show_three.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection_grid.h"
#include "game/stage/game_manager.h"
#include "game/stage/stage_replay.h"
#include "game/stage/ui_manager.h"

namespace game {
namespace {

// A level outside the list counts as 0, so a record with three entries shows level 3 as missing
// instead of reading past its end.
int Count(const std::vector<int>& amounts, int level) {
  return level >= 0 && static_cast<std::size_t>(level) < amounts.size() ? amounts[static_cast<std::size_t>(level)] : 0;
}

}  // namespace

void ShowThree::DrawOwned(int k, const engine::TexturePtr& texture) {
  engine::Image* image = imgs[static_cast<std::size_t>(k)].get();
  if (!image) return;
  engine::GameObject* go = &image->gameObject();
  // Undoes the disabling by DrawMissing when this place showed a missing card before.
  image->set_enabled(true);
  SetChildShown(go, 0, false);
  SetChildShown(go, 1, true);
  image->sprite = WholeSprite(texture);
  // The click handler holds a reference that it checks at the time of the tap, so a tap after this
  // view is gone does nothing. The texture is captured as well, so the tap opens the same picture
  // that was drawn here.
  engine::Ref<ShowThree> self = this;
  SetClick(go, this, [self, texture] {
    if (ShowThree* view = self.get()) view->ShowImage(texture);
  });
}

void ShowThree::DrawMissing(int k) {
  engine::Image* image = imgs[static_cast<std::size_t>(k)].get();
  if (!image) return;
  engine::GameObject* go = &image->gameObject();
  SetChildShown(go, 0, true);
  SetChildShown(go, 1, false);
  // Only the image component is disabled. The object itself stays active, since the missing
  // decoration is its child and would vanish with it.
  image->set_enabled(false);
  // Drops the handler of a card drawn here earlier; otherwise tapping the missing place would
  // still open that card.
  ClearClicks(go);
}

void ShowThree::UpdateImgs(int index) {
  CardManager* cards = CardManager::Instance();
  if (!cards || index < 0 || static_cast<std::size_t>(index) >= cards->cardDBs.size()) {
    engine::Debug::LogWarning(fmt::format("ShowThree.UpdateImgs: there is no basic line {}", index));
    return;
  }
  if (engine::GameObject* title = Text.get()) {
    title->SetActive(true);
    if (auto* label = title->GetComponent<engine::Text>()) label->set_text(fmt::format("Stage{}", index + 1));
  }
  const std::vector<int>& amounts = cards->cardDBs[static_cast<std::size_t>(index)].currentCardAmount;
  const GameManager* gm = GameManager::Instance();
  // The draw methods index imgs without a check of their own, so the loop must not run past its
  // size: with two images only levels 0 and 1 are drawn.
  const int levels = std::min<int>(kLevels, static_cast<int>(imgs.size()));
  for (int k = 0; k < levels; ++k) {
    if (Count(amounts, k) >= 1) {
      DrawOwned(k, cards->CollectionSearchSprite(index, k));
      SetShown(getButton, false);
    } else {
      DrawMissing(k);
      // A stage already passed can be played again for the missing cards; the last level that
      // touches the button decides whether it shows.
      if (gm && index < gm->StageNum) {
        SetShown(getButton, true);
        engine::Ref<ShowThree> self = this;
        SetClick(getButton.get(), this, [self, index] {
          if (ShowThree* view = self.get()) view->GotoStage(index);
        });
      }
    }
  }
}

void ShowThree::UpdateOpponentImgs(int index) {
  CardManager* cards = CardManager::Instance();
  if (!cards || index < 0 || static_cast<std::size_t>(index) >= cards->opponentCardDBs.size()) {
    engine::Debug::LogWarning(fmt::format("ShowThree.UpdateOpponentImgs: there is no special line {}", index));
    return;
  }
  SetShown(Text, false);
  const std::vector<int>& amounts = cards->opponentCardDBs[static_cast<std::size_t>(index)].currentCardAmount;
  const int levels = std::min<int>(kLevels, static_cast<int>(imgs.size()));
  for (int k = 0; k < levels; ++k) {
    if (Count(amounts, k) >= 1) {
      DrawOwned(k, cards->OpponentCollectionSearchSprite(index, 0, k));
    } else {
      DrawMissing(k);
      // Removes the replay handler that UpdateImgs may have left on the button for a basic line.
      ClearClicks(getButton.get());
    }
    // Special lines are not stages: there is nothing to replay.
    SetShown(getButton, false);
  }
}

void ShowThree::UpdateEpicTest() {
  CardManager* cards = CardManager::Instance();
  if (!cards) return;
  const std::size_t lines = cards->opponentCardDBs.size();
  // Image i stands for special line i, and an empty entry in imgs is skipped without shifting the
  // others.
  for (std::size_t i = 0; i < imgs.size(); ++i) {
    engine::Image* image = imgs[i].get();
    if (!image) continue;
    engine::GameObject* go = &image->gameObject();
    if (i >= lines) {
      // More places than special lines: the extra ones stay empty rather than read past the list.
      go->SetActive(false);
      continue;
    }
    if (Count(cards->opponentCardDBs[i].currentCardAmount, kEpicLevel) >= 1) {
      // The first two children have the opposite roles to those in the line view, child 0 being
      // the owned look here, so DrawOwned and DrawMissing cannot be used for the gallery.
      SetChildShown(go, 0, true);
      SetChildShown(go, 1, false);
      SetChildShown(go, 2, true);
      const engine::TexturePtr texture =
          cards->OpponentCollectionSearchSprite(static_cast<int>(i), 0, kEpicLevel);
      if (engine::GameObject* picture = ChildOf(ChildOf(go, 0), 0)) {
        if (auto* pictureImage = picture->GetComponent<engine::Image>()) pictureImage->sprite = WholeSprite(texture);
      }
      engine::Ref<ShowThree> self = this;
      SetClick(go, this, [self, texture] {
        if (ShowThree* view = self.get()) view->ShowImage(texture);
      });
    } else {
      SetChildShown(go, 0, false);
      SetChildShown(go, 1, true);
      SetChildShown(go, 2, false);
      ClearClicks(go);
    }
  }
}

void ShowThree::GotoStage(int index) {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::Debug::LogWarning("ShowThree.GotoStage: no game manager; the stage is not replayed");
    return;
  }
  gm->TmpStageNum = index;
  // The replay must reach the next game scene, which reads it from the save: it is saved and the
  // stage loaded now, rather than left in this scene's memory for the current stage's end.
  RequestReplay(world(), index);
}

void ShowThree::ShowImage(const engine::TexturePtr& texture) {
  engine::GameObject* view = ShowCurrentCard.get();
  if (!view) return;
  view->SetActive(true);
  // The full-size view is one shared object, so each tap replaces the picture of the one before.
  if (engine::RawImage* picture = img.get()) picture->texture = texture;
  if (engine::GameObject* holder = ChildOf(view, 1)) {
    // Puts the holder back at its anchor, so an offset left from an earlier viewing does not carry
    // over to this picture.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&holder->transform())) rect->set_anchoredPosition({0, 0});
  }
}

}  // namespace game
