/*
 * Carries the paging, cell looks and ad unlock that a concrete grid screen builds on, plus
 * null-tolerant helpers for scene objects. Enabling and paging set index and then call the
 * screen's UpdateTexts and UpdateButtons, which draw through ShowOwned, ShowLocked and ShowHidden.
 * A locked cell's click leads to RewardCardButton, which remembers the cell and shows an ad; the
 * ad then ends in RewardArrived and GainRewardCard, or in OnAdEndedWithoutReward and a message.
 * Cells are reused across pages, so each look must undo what another one left behind.
 */
#include "game/cards/collection_grid.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/cards/card_manager.h"
#include "game/cards/show_three.h"
#include "game/shell/ad_mob.h"

namespace game {

engine::SpritePtr WholeSprite(const engine::TexturePtr& texture) { return engine::Sprite::Create(texture); }

// A null object or an index outside the children gives null, which lets the helpers below be
// chained without checks.
engine::GameObject* ChildOf(engine::GameObject* go, int i) {
  if (!go || i < 0 || i >= go->transform().childCount()) return nullptr;
  return &go->transform().GetChild(i)->gameObject();
}

void SetChildShown(engine::GameObject* go, int i, bool shown) {
  if (engine::GameObject* child = ChildOf(go, i)) child->SetActive(shown);
}

void SetImageEnabled(engine::GameObject* go, bool enabled) {
  if (!go) return;
  // Asks for the Graphic base type, so it works on any kind of graphic and not just an Image.
  if (auto* image = go->GetComponent<engine::Graphic>()) image->set_enabled(enabled);
}

engine::GameObject* ObjectAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void SetButtonEnabled(engine::GameObject* go, bool enabled) {
  if (!go) return;
  if (auto* button = go->GetComponent<engine::Button>()) button->set_enabled(enabled);
  SetImageEnabled(go, enabled);
}

void SetClick(engine::GameObject* go, const engine::Object* owner, std::function<void()> onClick) {
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  // Cells are redrawn on every page turn; without this, one click would also run the handlers of
  // earlier pages.
  button->onClick.RemoveAllListeners();
  button->onClick.Add(engine::Delegate<>::Bound(owner, std::move(onClick)));
}

void ClearClicks(engine::GameObject* go) {
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
}

void OpenLineDetail(engine::GameObject* view, int line, std::optional<int> dbCount) {
  game::ShowThree* detail = view ? view->GetComponent<game::ShowThree>() : nullptr;
  if (!detail) {
    engine::Debug::LogWarning("Collection: no detail view to open");
    return;
  }
  view->SetActive(true);
  if (dbCount) detail->UpdateOpponentImgs(line - *dbCount);
  else detail->UpdateImgs(line);
}


// The totals must be ready before UpdateTexts prints them. Each enabling starts again at the first
// page.
void CollectionGrid::OnEnable() {
  index = 0;
  ComputeTotals();
  UpdateTexts();
  UpdateButtons();
}

CardManager* CollectionGrid::Cards() {
  CardManager* cards = CardManager::Instance();
  // The flag is never cleared, so repeated redraws without a manager give one warning per screen.
  if (!cards && !reportedNoCards_) {
    reportedNoCards_ = true;
    engine::Debug::LogWarning(fmt::format("{}: no card manager; the collection shows nothing", gameObject().name()));
  }
  return cards;
}

void CollectionGrid::NextPage() {
  // Wraps after the last page; with maxIndex 0 the screen stays on page 0.
  index = index + 1 > maxIndex ? 0 : index + 1;
  UpdateTexts();
  UpdateButtons();
}

void CollectionGrid::PrePage() {
  index = index == 0 ? maxIndex : index - 1;
  if (logsPrePage()) engine::Debug::Log(fmt::format("{}", index));
  UpdateTexts();
  UpdateButtons();
}

void CollectionGrid::ShowImage(const engine::TexturePtr& texture, int /*index*/) {
  engine::GameObject* view = ShowCurrentCard.get();
  if (!view) {
    engine::Debug::LogWarning(fmt::format("{}: no full-size view", gameObject().name()));
    return;
  }
  view->SetActive(true);
  if (engine::RawImage* picture = img.get()) picture->texture = texture;
  // The holder may have been dragged or moved by a previous look: it opens centred.
  if (engine::GameObject* holder = ChildOf(view, 1)) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&holder->transform())) rect->set_anchoredPosition({0, 0});
  }
}

void CollectionGrid::RewardCardButton(int stageNum, int level) {
  _stageNum = stageNum;
  _level = level;
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning(fmt::format("{}: no advertisement manager; the card is not unlocked", gameObject().name()));
    return;
  }
  // Read before the ad is shown, because it later decides which message explains a missing reward:
  // true means closed early, false means none was ready.
  adWasReady_ = ads->IsRewardedAdLoaded();
  waitingForAd_ = true;
  // One subscription lasts for the life of the screen, however many unlocks are tried. It is in
  // place before ShowRewardedAd, so an ending reported during that call is heard too.
  if (!listening_) {
    ads->OnRewardedAdEndedWithoutReward.AddMember(this, &CollectionGrid::OnAdEndedWithoutReward);
    listening_ = true;
  }
  // Bound to this screen: a reward that arrives after the scene is gone unlocks nothing.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, &CollectionGrid::RewardArrived));
  ads->ShowRewardedAd();
}

void CollectionGrid::RewardArrived() {
  // Cleared before the card is given, so an ending event that follows the reward brings up no
  // message.
  waitingForAd_ = false;
  GainRewardCard();
}

void CollectionGrid::OnAdEndedWithoutReward() {
  // The event belongs to the shared advertisement manager and can fire for an ad this screen did
  // not ask for; only a pending unlock here leads to a message.
  if (!waitingForAd_) return;
  waitingForAd_ = false;
  Tell(adWasReady_ ? kClosedEarlyText : kNoAdText);
}

void CollectionGrid::Tell(const char* text) const {
  // Calling an empty std::function throws, so the check is needed when no receiver is set.
  if (tell) tell(text);
}

void CollectionGrid::OnDestroy() {
  // The advertisement manager outlives the scene: leave its event list clean.
  if (ADMob* ads = ADMob::Instance(); ads && listening_)
    ads->OnRewardedAdEndedWithoutReward.RemoveMember(this, &CollectionGrid::OnAdEndedWithoutReward);
}

void CollectionGrid::ShowPage(int line) { OpenLineDetail(ShowThree.get(), line); }

void CollectionGrid::ShowPage(int line, int dbCount) { OpenLineDetail(ShowThree.get(), line, dbCount); }

void CollectionGrid::PrepareCells() {
  for (int i = 0; i < imageCnt; ++i) {
    if (engine::GameObject* unlock = ObjectAt(reward, i)) unlock->SetActive(false);
    if (engine::GameObject* picture = ObjectAt(Images, i)) {
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&picture->transform())) {
        // Zero offsets put the picture's corners on its anchors, undoing any inset or shift.
        rect->set_offsetMin({0, 0});
        rect->set_offsetMax({0, 0});
      }
    }
  }
}

engine::GameObject* CollectionGrid::LevelFrameOf(int i) const {
  engine::GameObject* picture = ObjectAt(Images, i);
  // Goes through the picture's parent rather than buttons[i], so it depends on the picture and the
  // level frame being siblings.
  engine::Transform* parent = picture ? picture->transform().parent() : nullptr;
  return parent ? ChildOf(&parent->gameObject(), 1) : nullptr;
}

void CollectionGrid::ShowOwned(int i, const engine::TexturePtr& texture) {
  if (engine::GameObject* button = ObjectAt(buttons, i)) {
    button->SetActive(true);
    SetButtonEnabled(button, true);
    engine::Ref<CollectionGrid> self = this;
    // The handler keeps this cell's texture, so it stays right only until the next redraw replaces
    // it.
    SetClick(button, this, [self, texture, i] {
      if (CollectionGrid* screen = self.get()) screen->ShowImage(texture, i);
    });
  }
  if (engine::GameObject* cell = ObjectAt(frames, i)) {
    SetImageEnabled(cell, false);
    SetChildShown(cell, 1, false);
    SetChildShown(cell, 3, true);
  }
  engine::GameObject* picture = ObjectAt(Images, i);
  if (picture) {
    if (engine::Transform* holder = picture->transform().parent()) {
      // The cell container is the picture's grandparent; it is switched on in case the cell was
      // inactive.
      if (engine::Transform* container = holder->parent()) container->gameObject().SetActive(true);
    }
    if (auto* image = picture->GetComponent<engine::Image>()) {
      image->set_enabled(true);
      image->sprite = WholeSprite(texture);
    }
  }
  SetImageEnabled(LevelFrameOf(i), true);
  if (engine::GameObject* unlock = ObjectAt(reward, i)) unlock->SetActive(false);
}

void CollectionGrid::ShowLocked(int i, int stageNum, int level) {
  if (engine::GameObject* button = ObjectAt(buttons, i)) {
    // The picture and level frame sit under the button, so they disappear with it; ShowOwned has
    // to activate the button again.
    button->SetActive(false);
    SetButtonEnabled(button, false);
    ClearClicks(button);
  }
  SetImageEnabled(ObjectAt(Images, i), false);
  SetImageEnabled(LevelFrameOf(i), false);
  engine::GameObject* unlock = ObjectAt(reward, i);
  ClearClicks(unlock);
  if (engine::GameObject* cell = ObjectAt(frames, i)) {
    SetImageEnabled(cell, true);
    SetChildShown(cell, 1, true);
    SetChildShown(cell, 3, false);
  }
  if (unlock) {
    unlock->SetActive(true);
    engine::Ref<CollectionGrid> self = this;
    // Stage and level are held by value, so the click unlocks the cell as drawn here, whatever
    // index is by then.
    SetClick(unlock, this, [self, stageNum, level] {
      if (CollectionGrid* screen = self.get()) screen->RewardCardButton(stageNum, level);
    });
  }
}

void CollectionGrid::ShowHidden(int i) {
  engine::GameObject* cell = ObjectAt(frames, i);
  if (!cell) return;
  // The container stays active and only its children go. ShowOwned and ShowLocked do not touch
  // child 4, so a connector hidden here stays hidden until the screen shows it.
  for (int c = 0; c < cell->transform().childCount(); ++c) SetChildShown(cell, c, false);
  SetImageEnabled(cell, false);
}

}  // namespace game
