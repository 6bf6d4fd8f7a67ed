#include "game/bot/stage_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_utility.h"
#include "game/bot/lane_choice.h"
#include "game/bot/trade_bot.h"
#include "game/running/runner.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"
#include "game/stage/game_manager.h"
#include "game/stage/gate.h"
#include "game/stage/gem.h"
#include "game/stage/item.h"
#include "game/stage/pad.h"
#include "game/stage/player.h"
#include "game/stage/start_gate.h"
#include "game/stage/trap.h"
#include "game/stage/trap_btn.h"
#include "game/stage/ui_manager.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// What touching an object is worth to a character that chose `side` and stands on `current`.
float Worth(engine::GameObject& go, const Player& p) {
  if (auto* start = go.GetComponent<StartGate>()) return p.isSideSelected ? 0.0f : (start->startSide == p.choicedSide ? 100.0f : -100.0f);
  if (auto* gate = go.GetComponent<Gate>()) {
    if (gate->isBoostReward) return 40.0f;
    if (gate->isRealReward) return 50.0f;
    const int v = gate->gateData ? gate->gateData->GateValue() : 0;
    return static_cast<float>(gate->_side == p.choicedSide ? v : -v);
  }
  if (auto* item = go.GetComponent<Item>()) {
    if (!go.activeInHierarchy()) return 0;
    return item->current_State == p.choicedSide ? 6.0f : -6.0f;
  }
  if (auto* pad = go.GetComponent<Pad>()) return pad->current_State == p.currentSide ? 12.0f : -12.0f;
  if (go.GetComponent<Gem>()) return 1.5f;
  if (go.GetComponent<Trap>()) return go.activeInHierarchy() ? -4.0f : 0.0f;
  if (go.GetComponent<TrapBtn>()) return 3.0f;
  return 0;
}

}  // namespace

StageBot* StageBot::Spawn(engine::World& world, std::uint64_t seed, SidePolicy policy) {
  engine::GameObject* go = world.CreateGameObject("StageBot");
  world.DontDestroyOnLoad(go);
  auto* bot = go->AddComponent<StageBot>();
  bot->seed = seed;
  bot->sidePolicy = policy;
  bot->random_ = engine::Random(seed * 7919 + 17);
  return bot;
}

bool StageBot::ClickIfShown(const char* objectName) {
  engine::GameObject* go = buttons_.Find(world(), objectName);
  if (!go || !go->activeInHierarchy()) return false;
  if (!engine::ui::RectOf(go) || !go->GetComponent<engine::Button>()) return false;
  TapObject(*go);
  return true;
}

void StageBot::TapObject(engine::GameObject& go) {
  auto* rect = engine::ui::RectOf(&go);
  if (!rect) return;
  // Down in one frame and up in the next, as a finger taps.
  lastTapAt_ = world().time.realtimeSinceStartup();
  const Vector2 at = engine::ui::ScreenCenterOf(*rect);
  world().input.InjectPointerDown(at);
  pendingUp_ = at;
  hasPendingUp_ = true;
}

void StageBot::Update() {
  if (hasPendingUp_) {
    world().input.InjectPointerUp(pendingUp_);
    hasPendingUp_ = false;
    return;
  }
  const int scene = world().sceneManager.GetActiveScene().handle;
  if (scene != sceneHandle_) {
    // A new scene: start over, with the finger lifted. Once the last stage's end has led on to
    // the next scene (its cards credited and saved), the bot is done.
    sceneHandle_ = scene;
    phase_ = Phase::WaitingForRun;
    steering_ = DragSteering{};
    panelSince_ = -1;
    offeredPackButton_ = false;
    lastTapAt_ = -1;
    reportedStuck_ = false;
    tour_.Reset();
    if (stagesToPlay > 0 && stagesEnded_ >= stagesToPlay) {
      Quit();
      return;
    }
  }
  // The table is the trade bot's, and so is the stage screen's trade button when it goes back.
  if (TradeBot::TakesOver(world())) return;
  if (world().sceneManager.GetActiveScene().name != GameManager::kGameSceneName) {
    if (Reading()) return;
    // The loading scene's consent error first (its OK), then the trading stand-in's way back.
    if (!ClickIfShown("OkButton")) ClickIfShown("BackButton");
    return;
  }
  Player* player = Player::Instance();
  UIManager* ui = UIManager::Instance();
  if (!player || !ui) return;

  switch (phase_) {
    case Phase::WaitingForRun: {
      if (ClickIfShown("Later")) return;  // the review question comes first on its stage
      // Now and then the card pack of the stage screen, for an ad.
      if (!offeredPackButton_ && IsPressable("CardPackButton")) {
        offeredPackButton_ = true;
        if (random_.Range(0, 5) == 0 && TakesAd() && ClickIfShown("CardPackButton")) {
          // The pack screen opens once the ad has been watched; if it never does (no ad, or
          // closed early), the bot goes back to the run.
          phase_ = Phase::WaitingForPack;
          packAskedAt_ = world().time.realtimeSinceStartup();
          return;
        }
      }
      // Now and then a look at the collection before the run.
      if (tour_.Step(world(), random_, [this](engine::GameObject& go) { TapObject(go); }, [this] { return TakesAd(); }))
        return;
      RunningManager* run = run_.Get(world());
      if (run && run->GameState() == RunningGameState::Ready && ClickIfShown("StartButton")) {
        StartRun();
        phase_ = Phase::Running;
      }
      return;
    }
    case Phase::Running: {
      const bool completed = ui->EndingUI && ui->EndingUI->activeInHierarchy();
      const bool failed = ui->EndingUITwo && ui->EndingUITwo->activeInHierarchy();
      if (completed || failed) {
        Release();
        ReportEnd(*player, completed);
        EnterEnded();
        return;
      }
      Steer(*player);
      return;
    }
    case Phase::WaitingForPack:
      if (ui->GachaCanvas && ui->GachaCanvas->activeInHierarchy()) {
        EnterEnded();
      } else if (world().time.realtimeSinceStartup() - packAskedAt_ > 5.0) {
        phase_ = Phase::WaitingForRun;
      }
      return;
    case Phase::Ended:
      PressOn();
      ReportIfStuck();
      return;
  }
}

void StageBot::EnterEnded() {
  phase_ = Phase::Ended;
  lastTapAt_ = world().time.realtimeSinceStartup();
  reportedStuck_ = false;
}

void StageBot::ReportIfStuck() {
  // Nothing to press for a long while: say what the screen shows, once, so a dead end is found.
  const double now = world().time.realtimeSinceStartup();
  if (lastTapAt_ < 0) lastTapAt_ = now;
  if (now - lastTapAt_ < 30.0 || reportedStuck_) return;
  reportedStuck_ = true;
  std::string shown;
  for (engine::Button* b : world().FindObjectsOfType<engine::Button>())
    shown += fmt::format(" {}{}", b->gameObject().name(), b->interactable() ? "" : " (not pressable)");
  engine::Debug::LogWarning(fmt::format("Bot: nothing to press for 30 s; buttons on screen:{}", shown.empty() ? " none" : shown));
}

bool StageBot::Reading() {
  // A person reads what is on the screen before pressing on.
  const double now = world().time.realtimeSinceStartup();
  if (panelSince_ < 0) panelSince_ = now;
  if (now - panelSince_ < panelReadingSeconds) return true;
  panelSince_ = -1;
  return false;
}

bool StageBot::IsPressable(const char* name) {
  engine::GameObject* go = buttons_.Find(world(), name);
  if (!go || !go->activeInHierarchy()) return false;
  auto* button = go->GetComponent<engine::Button>();
  return button && button->interactable();
}

bool StageBot::TakesAd() {
  switch (adPolicy) {
    case AdPolicy::Always: return true;
    case AdPolicy::Never: return false;
    case AdPolicy::Random: return random_.Range(0, 2) == 0;
  }
  return false;
}

void StageBot::PressOn() {
  // The stage-end screens, from the pack screen back to the first panel: the first one showing a
  // pressable button gets the tap, after the bot has read it.
  struct Choice {
    const char* offer;    // the ad button, if the policy takes it
    const char* decline;  // otherwise (or when no ad is ready) this one
  };
  static constexpr Choice kScreens[] = {
      {nullptr, "SummaryDone"},      {nullptr, "ClaimCard"},        {nullptr, "Open"},           {"WatchPack", "PackNoThanks"},
      {nullptr, "Continue"},         {nullptr, "TakeBonus"},      {"WatchBonus", "BonusNoThanks"},
      {nullptr, "Claim"},            {"SkipAd", "Restart"},
  };
  for (const Choice& c : kScreens) {
    const bool offerShown = c.offer && IsPressable(c.offer);
    const bool declineShown = IsPressable(c.decline);
    if (!offerShown && !declineShown) continue;
    if (Reading()) return;
    if (offerShown && (decided_ == Decision::None)) decided_ = TakesAd() ? Decision::Take : Decision::Decline;
    if (offerShown && decided_ == Decision::Take) {
      // On the failed run the ad either skips the stage or retries it boosted.
      const char* offer = c.offer;
      if (std::string_view(offer) == "SkipAd" && random_.Range(0, 2) == 0 && IsPressable("RestartAd")) offer = "RestartAd";
      ClickIfShown(offer);
      decided_ = Decision::None;
      return;
    }
    // A declined offer waits for its decline button, which comes a moment after the panel.
    if (declineShown) {
      ClickIfShown(c.decline);
      decided_ = Decision::None;
    }
    return;
  }
}

void StageBot::SetSkill(float skill) {
  skill = std::clamp(skill, 0.0f, 1.0f);
  lookAhead = 6.0f + 18.0f * skill;
  reactionFrames = 1 + static_cast<int>(std::lround((1.0f - skill) * 19.0f));
}

void StageBot::StartRun() {
  switch (sidePolicy) {
    case SidePolicy::Angel: wantsAngel_ = true; break;
    case SidePolicy::Devil: wantsAngel_ = false; break;
    case SidePolicy::Random: wantsAngel_ = random_.Range(0, 2) == 0; break;
  }
  const GameManager* gm = GameManager::Instance();
  engine::Debug::Log(fmt::format("Bot: stage {} starts, choosing the {} side", gm ? gm->StageNum + 1 : 0,
                                 wantsAngel_ ? "angel" : "devil"));
}

void StageBot::Steer(Player& player) {
  engine::Transform* character = &player.transform();
  engine::Transform* runnerT = character->parent();
  if (!runnerT) return;
  // Before the start gates the wanted side stands in for the chosen one.
  if (!player.isSideSelected) player.choicedSide = wantsAngel_;
  if (world().time.frameCount() % static_cast<std::uint64_t>(std::max(reactionFrames, 1)) == 0)
    target_ = BestLane(player, *runnerT);
  steering_.Toward(world(), *runnerT, character->localPosition().x, target_);
}

float StageBot::BestLane(Player& player, engine::Transform& runner) {
  track_.Follow(factory_.Get(world()));
  if (!track_.hasTrack()) return 0;
  const float sign = helpsItsSide ? 1.0f : -1.0f;
  return game::BestLane(track_, runner, player.transform().localPosition().x, lookAhead,
                        [&player, sign](engine::GameObject& go, float) { return sign * Worth(go, player); });
}

void StageBot::Release() { steering_.Release(world()); }

void StageBot::Quit() {
  // How long the played stages took in the game's own time, for soak runs and measurements.
  engine::Debug::Log(fmt::format("Bot: {} stages played in {} frames ({:.1f} s on the game's clock)",
                                 stagesEnded_, world().time.frameCount(), world().time.realtimeSinceStartup()));
  world().application.Quit();
}

void StageBot::ReportEnd(Player& player, bool completed) {
  ++stagesEnded_;
  const GameManager* gm = GameManager::Instance();
  lastResult_ = fmt::format("stage {} {}: side {}, level {}, value {}, walls {}", gm ? gm->StageNum + 1 : 0,
                            completed ? "completed" : "lost", player.choicedSide ? "angel" : "devil",
                            player.sideLevel, player.sideValue, player.finishWallHitCount);
  engine::Debug::Log("Bot: " + lastResult_);
}

}  // namespace game
