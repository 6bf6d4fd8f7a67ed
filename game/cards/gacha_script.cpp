#include "game/cards/gacha_script.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/cards/card_draw.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection_angel_devil.h"
#include "game/cards/pack_card_look.h"
#include "game/cards/pack_summary.h"
#include "game/cards/nothanks.h"
#include "game/shell/ad_mob.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"
#include "game/stage/ui_manager.h"
#include "game/util/yield_instruction_cache.h"

namespace game {
namespace {

// Child indexes inside the pack object: child 3 holds the slots, the card slots begin at its child
// 2, and in a slot child 0 is the card and child 6 its frame. Reordering the pack's children
// breaks these lookups.
constexpr int kSlotsChild = 3;
constexpr int kFirstSlot = 2;
constexpr int kCardChild = 0;
constexpr int kFrameChild = 6;

void ShowDrawnCard(engine::GameObject* card, const PackCard& drawn) {
  if (!card) return;
  if (auto* renderer = card->GetComponent<engine::MeshRenderer>(); renderer && drawn.card.picture) {
    if (const engine::MaterialPtr& material = renderer->material()) material->mainTexture = drawn.card.picture;
  }
  if (engine::Transform* slot = card->transform().parent()) {
    if (engine::GameObject* frame = ChildAt(slot->gameObject(), kFrameChild)) frame->SetActive(drawn.card.framed());
    if (auto* look = slot->gameObject().GetComponent<PackCardLook>())
      look->Show(drawn.card.level, drawn.card.side, drawn.isNew);
  }
}

}  // namespace

void GachaScript::OnEnable() { PreparePack(); }

void GachaScript::OnDisable() {
  // A summary left open goes with its screen; the next pack starts without it.
  if (PackSummary* s = summary.get()) s->Hide();
  summaryOpen_ = false;
  if (engine::GameObject* pack = cardPack.get()) {
    pack->SetActive(false);
    world().Destroy(pack);
  }
  cardPack = nullptr;
  cardPackAnim = nullptr;
}

void GachaScript::HashState(engine::StateHasher& h) const {
  h.Add(_isCardPackButton);
  h.Add(claimCount);
  h.Add(appearCount);
  h.Add(summaryOpen_);
}

void GachaScript::PreparePack() {
  if (engine::Camera* camera = engine::Camera::main(world())) {
    if (const engine::GameObject* pose = CamPos.get())
      camera->transform().SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
    camera->fieldOfView = kCameraFieldOfView;
  } else {
    engine::Debug::LogWarning("GachaScript: no main camera to show the pack");
  }

  if (_isCardPackButton) {
    SetShown(RewardPanel, false);
  } else if (Player* character = Player::Instance()) {
    character->gameObject().SetActive(false);
  }

  // A pack left unfinished (the screen closed before its third card) goes, so it is neither left
  // standing in the scene nor mixed into the new pack's cards.
  if (engine::GameObject* leftover = cardPack.get()) world().Destroy(leftover);
  cardPack = nullptr;
  cardPackAnim = nullptr;
  Cards.clear();
  drawn_.clear();
  claimCount = 0;
  if (PackSummary* s = summary.get()) s->Hide();
  summaryOpen_ = false;

  engine::Vector3 position{};
  engine::Quaternion rotation = engine::Quaternion::identity();
  if (const engine::GameObject* spawn = CardPackSpawnPos.get()) {
    position = spawn->transform().position();
    rotation = spawn->transform().rotation();
  }
  engine::GameObject* pack = world().Instantiate(CardPack, position, rotation);
  cardPack = pack;
  cardPackAnim = pack ? pack->GetComponent<engine::Animator>() : nullptr;
  SetShown(openBtn, true);
  // Revealing starts with opening the pack.
  SetShown(claimBtn, false);

  engine::GameObject* slots = pack ? ChildAt(*pack, kSlotsChild) : nullptr;
  for (int i = 0; i < kCardsPerPack; ++i) {
    engine::GameObject* slot = slots ? ChildAt(*slots, kFirstSlot + i) : nullptr;
    engine::GameObject* card = slot ? ChildAt(*slot, kCardChild) : nullptr;
    if (!card) engine::Debug::LogError(fmt::format("GachaScript: the pack has no card in slot {}", kFirstSlot + i));
    // A missing card keeps its place, so the others stay in their slots.
    Cards.emplace_back(card);
  }
  ShuffleCard();
}

void GachaScript::ShuffleCard() {
  CardManager* cards = CardManager::Instance();
  if (!cards) {
    engine::Debug::LogError("GachaScript: no card manager; the pack is empty");
    return;
  }
  for (int j = 0; j < kCardsPerPack; ++j) {
    // The roll comes first, then the girl.
    const int roll = world().random.Range(0, kCardRolls);
    const int girl = world().random.Range(0, static_cast<int>(cards->cardDBs.size()));
    // New is what the player did not own before and owns now: the second copy of a card drawn
    // twice in one pack was already owned when it came, and a card that could not be credited
    // is no card.
    const int cell = RolledCard(roll).combinedLevel();
    const bool ownedBefore = Collection_AngelDevil::CellOwned(*cards, girl, cell);
    PackCard drawn{CardDraw(*cards, roll, girl), girl, false};
    drawn.isNew = !ownedBefore && Collection_AngelDevil::CellOwned(*cards, girl, cell);
    ShowDrawnCard(static_cast<std::size_t>(j) < Cards.size() ? Cards[static_cast<std::size_t>(j)].get() : nullptr,
                  drawn);
    drawn_.push_back(std::move(drawn));
  }
  // Saved before the pack is opened: the cards are the player's from here on.
  cards->SaveCardDBs();
  cards->SaveAngelCardDBs();
  cards->SaveDevilCardDBs();
}

void GachaScript::ClickOpenCardPack() {
  // Hidden before the wait, so a second press cannot start OpenPack again.
  SetShown(openBtn, false);
  StartCoroutine(OpenPack());
}

engine::Routine GachaScript::OpenPack() {
  if (engine::Animator* anim = cardPackAnim.get()) anim->SetBool("Open", true);
  SetShown(claimBtn, false);
  co_await YieldInstructionCache::WaitForSecondsRealtime(kOpenSeconds);
  SetShown(claimBtn, true);
}

engine::Routine GachaScript::ClaimDelay() {
  SetShown(claimBtn, false);
  co_await YieldInstructionCache::WaitForSeconds(kClaimDelaySeconds);
  SetShown(claimBtn, true);
}

void GachaScript::ClickClaim() {
  // The summary is up: the cards are all out.
  if (summaryOpen_) return;
  if (claimCount == 0 || claimCount == 1) {
    ++claimCount;
    SetShown(claimBtn, false);
    if (engine::Animator* anim = cardPackAnim.get()) anim->SetBool(claimCount == 1 ? "Appear2" : "Appear3", true);
    StartCoroutine(ClaimDelay());
    return;
  }
  claimCount = 3;
  SetShown(claimBtn, false);
  if (engine::GameObject* pack = cardPack.get()) {
    pack->SetActive(false);
    world().Destroy(pack);
  }
  cardPack = nullptr;
  cardPackAnim = nullptr;
  claimCount = 0;
  Cards.clear();
  if (PackSummary* s = summary.get()) {
    summaryOpen_ = true;
    s->Show(drawn_);
    return;
  }
  LeavePack();
}

void GachaScript::ClickSummaryDone() {
  // Once per summary: a second tap before the scene changes must not leave twice.
  if (!summaryOpen_) return;
  summaryOpen_ = false;
  if (PackSummary* s = summary.get()) s->Hide();
  LeavePack();
}

void GachaScript::LeavePack() {
  if (_isCardPackButton || appearCount != 0) {
    // A card-pack-button pack replays the stage; the pack after the second-pack offer ends it.
    if (GameManager* gm = GameManager::Instance()) {
      if (_isCardPackButton) gm->StartNewStage();
      else gm->Continue();
    } else {
      engine::Debug::LogWarning("GachaScript: no game manager; the stage does not go on");
    }
  } else {
    SetShown(RewardPanel, true);
    ++appearCount;
  }
}

void GachaScript::GetReward() {
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning("GachaScript: no advertisement manager; the second pack is not offered");
    return;
  }
  // Bound to this screen: an ad that completes after the scene is gone grants nothing.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, &GachaScript::GainCardPackReward));
  ads->ShowRewardedAd();
}

// appearCount is already 1 when the offer was reached through LeavePack, so the pack opened here
// ends the stage when it is left.
void GachaScript::GainCardPackReward() {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    engine::Debug::LogWarning("GachaScript: no stage screen; the second pack is not opened");
    return;
  }
  // Closing and opening the pack canvas prepares the new pack (its enable hook).
  SetShown(ui->GachaCanvas, false);
  SetShown(ui->GachaCanvas, true);
  if (engine::GameObject* offer = ui->RewardPanel.get()) {
    if (const auto* decline = offer->GetComponent<Nothanks>()) SetShown(decline->NothanksBtn, false);
    offer->SetActive(false);
  }
}

}  // namespace game
