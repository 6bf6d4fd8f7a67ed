#include "game/bot/collection_tour.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "game/cards/collection_navigator.h"
#include "game/shell/ad_mob.h"

namespace game {
namespace {

bool Pressable(const engine::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* button = go->GetComponent<engine::Button>();
  return button && button->isActiveAndEnabled() && button->interactable();
}

// The first pressable button named `name` under `root` (depth first, in hierarchy order).
engine::GameObject* FindPressable(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
    if (b->gameObject().name() == name && Pressable(&b->gameObject())) return &b->gameObject();
  return nullptr;
}

engine::GameObject* CurrentScreen(CollectionNavigator& nav) {
  if (!nav.current()) return nullptr;
  const auto i = static_cast<std::size_t>(*nav.current());
  return i < nav.screens.size() ? nav.screens[i].get() : nullptr;
}

}  // namespace

void CollectionTour::Reset() {
  state_ = State::Undecided;
  script_.clear();
  next_ = 0;
  waitingForAd_ = false;
}

bool CollectionTour::Step(engine::World& world, engine::Random& random, const Tap& tap,
                          const std::function<bool()>& takesAd) {
  if (state_ == State::Done) return false;
  CollectionNavigator* nav = navigator_.Get(world);
  if (state_ == State::Undecided) {
    engine::GameObject* cards = world.Find("CollectionButton");
    engine::GameObject* epic = world.Find("EpicCollectionButton");
    if (!nav || (!Pressable(cards) && !Pressable(epic))) return false;
    // Now and then: about one stage in three.
    if (random.Range(0, 3) != 0) {
      state_ = State::Done;
      return false;
    }
    const bool fromEpic = !Pressable(cards) || random.Range(0, 4) == 0;
    script_ = {fromEpic ? "open:EpicCollectionButton" : "open:CollectionButton"};
    if (fromEpic) script_.insert(script_.end(), {"view", "closeview", "tab:TabGirls"});
    script_.insert(script_.end(), {"page:NextPage", "page:NextPage", "view", "closeview", "page:PrePage"});
    if (takesAd()) script_.push_back("unlock");
    script_.insert(script_.end(), {"tab:TabLines", "page:NextPage", "view", "closeview", "tab:TabAlbum", "line",
                                   "closedetail", "close"});
    state_ = State::Touring;
    next_ = 0;
    unlockSearch_ = 0;
    done_.clear();
    waitUntil_ = world.time.realtimeSinceStartup() + kStepSeconds;
    ++tours_;
    engine::Debug::Log("Bot: looks at the collection");
  }
  const double now = world.time.realtimeSinceStartup();
  if (now < waitUntil_) return true;
  if (waitingForAd_) {
    // The unlock ad has run once its callback has been taken. Without an ad the callback stays
    // registered for a later one: the bot goes on once the ad is not on screen and the load-failed
    // notice has had its time.
    const ADMob* ads = ADMob::Instance();
    const double waited = now - adAskedAt_;
    const bool adUp = ads && ads->isADShowing;
    if (ADMob::OnRewardAdComplete && waited < kAdWaitSeconds && (adUp || waited < kNoticeSeconds)) return true;
    waitingForAd_ = false;
    waitUntil_ = now + kStepSeconds;
    return true;
  }
  while (next_ < script_.size()) {
    const std::string step = script_[next_++];
    if (RunStep(world, step, tap)) {
      done_ += (done_.empty() ? "" : " ") + step;
      waitUntil_ = now + kStepSeconds;
      return true;
    }
  }
  engine::Debug::Log(fmt::format("Bot: leaves the collection after: {}", done_.empty() ? "nothing" : done_));
  // The collection is closed whatever happened on the way, so the run can start.
  if (nav && nav->isOpen()) nav->Close();
  state_ = State::Done;
  return false;
}

bool CollectionTour::RunStep(engine::World& world, const std::string& step, const Tap& tap) {
  CollectionNavigator* nav = navigator_.Get(world);
  if (!nav) return false;
  engine::GameObject* canvas = nav->root.get();
  auto tapIf = [&](engine::GameObject* go) {
    if (!go) return false;
    tap(*go);
    return true;
  };
  const std::size_t colon = step.find(':');
  const std::string verb = step.substr(0, colon);
  const std::string name = colon == std::string::npos ? std::string() : step.substr(colon + 1);
  if (verb == "open") return tapIf(Pressable(world.Find(name.c_str())) ? world.Find(name.c_str()) : nullptr);
  if (!nav->isOpen()) return false;
  if (verb == "tab") return tapIf(FindPressable(canvas, name));
  if (verb == "page") return tapIf(FindPressable(CurrentScreen(*nav), name));
  if (verb == "view") {
    // An owned card: the card button of a grid cell, or an owned place of the epic gallery.
    engine::GameObject* screen = CurrentScreen(*nav);
    if (engine::GameObject* card = FindPressable(screen, "Card")) return tapIf(card);
    if (screen && nav->current() == CollectionNavigator::Screen::Epic) {
      for (engine::Button* b : screen->GetComponentsInChildren<engine::Button>())
        if (!b->onClick.empty() && Pressable(&b->gameObject())) return tapIf(&b->gameObject());
    }
    return false;
  }
  if (verb == "closeview") {
    engine::GameObject* full = nav->fullView.get();
    return tapIf(full && full->activeInHierarchy() ? full : nullptr);
  }
  if (verb == "unlock") {
    engine::GameObject* unlock = FindPressable(CurrentScreen(*nav), "Unlock");
    if (!ADMob::Instance()) return false;
    if (!unlock) {
      // Nothing locked on this page: the next one, a few times, then the bot lets it be.
      engine::GameObject* next = FindPressable(CurrentScreen(*nav), "NextPage");
      if (!next || unlockSearch_ >= kUnlockSearchPages) return false;
      ++unlockSearch_;
      --next_;  // the unlock step again, on the next page
      tap(*next);
      return true;
    }
    tap(*unlock);
    waitingForAd_ = true;
    adAskedAt_ = world.time.realtimeSinceStartup();
    ++unlocks_;
    engine::Debug::Log("Bot: unlocks a card for an ad");
    return true;
  }
  if (verb == "line") return tapIf(FindPressable(CurrentScreen(*nav), "Card"));
  if (verb == "closedetail") {
    engine::GameObject* detail = nav->detail.get();
    return tapIf(detail && detail->activeInHierarchy() ? FindPressable(detail, "CloseDetail") : nullptr);
  }
  if (verb == "close") return tapIf(FindPressable(canvas, "CloseCollection"));
  return false;
}

}  // namespace game
