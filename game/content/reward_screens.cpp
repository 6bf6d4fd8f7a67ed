#include "game/content/reward_screens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/card_pack_button_panel.h"
#include "game/cards/card_pack_panel.h"
#include "game/cards/ending_ui.h"
#include "game/cards/gacha_script.h"
#include "game/cards/nothanks.h"
#include "game/cards/other_side_bonus.h"
#include "game/cards/pack_summary.h"
#include "game/cards/rewarded_ad_btn_manager.h"
#include "game/content/card_pack_model.h"
#include "game/content/exclusive_panel.h"
#include "game/content/ui_kit.h"
#include "game/stage/lost_run_reason.h"
#include "game/stage/game_manager.h"
#include "game/stage/ui_manager.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;
using ui_kit::BuildPanel;
using ui_kit::Palette;
using ui_kit::Panel;

constexpr Color kAdColor{0.35f, 0.8f, 0.45f, 1};
// Above the stage screen: the pack screen is shown while the main canvas is hidden.
constexpr int kPackScreenSortingOrder = 10;

template <class T>
engine::Button* Bind(engine::Button* button, T* target, void (T::*fn)()) {
  button->onClick.AddMember(target, fn);
  return button;
}

// A button that offers a rewarded ad: pressable only while an ad is ready.
engine::Button* AdButton(World& w, engine::Transform* parent, std::string name, std::string label, Vector2 anchor,
                         Vector2 position, Vector2 size) {
  engine::Button* b = ui_kit::MakeButton(w, parent, std::move(name), std::move(label) + "  \xE2\x96\xB6 AD", anchor,
                                         position, size, kAdColor);
  b->gameObject().AddComponent<RewardedADBtnManager>();
  return b;
}

// The card in the middle of a panel: a gold frame and the picture (a RawImage on the returned
// object).
GameObject* CardPicture(World& w, engine::Transform* parent, Vector2 position, GameObject** frameOut = nullptr) {
  GameObject* frame = ui_kit::Box(w, parent, "CardFrame", {0.5f, 0.5f}, position, {500, 700}, Palette::kPrimary);
  GameObject* picture = engine::ui::CreateUIObject(w, "Card", &frame->transform());
  engine::ui::RectOf(picture)->FillParent();
  engine::ui::RectOf(picture)->set_sizeDelta({-24, -24});
  picture->AddComponent<engine::RawImage>();
  if (frameOut) *frameOut = frame;
  return picture;
}

// The other-side bonus: the root dims the screen; child 0 is the first stage's free variant,
// child 1 the later stages' ad variant, each with the card at its child 2.
GameObject* BuildOtherSideBonus(World& w, engine::Transform* canvas, UIManager& ui) {
  GameObject* root = engine::ui::CreateUIObject(w, "OtherSidePanel", canvas);
  engine::ui::RectOf(root)->FillParent();
  root->AddComponent<engine::Image>()->set_color(Palette::kBackdrop);
  auto* bonus = root->AddComponent<OtherSideBonus>();
  GameObject* firstPicture = nullptr;
  for (int variant = 0; variant < 2; ++variant) {
    const bool free = variant == 0;
    GameObject* body = ui_kit::Box(w, &root->transform(), free ? "FreeBonus" : "AdBonus", {0.5f, 0.5f}, {0, 60},
                                   {900, 1250}, Palette::kPanel);
    // 0: title, 1: the card's frame, 2: the card, 3: message, 4: the offer.
    GameObject* band = ui_kit::Box(w, &body->transform(), "TitleBand", {0.5f, 1}, {0, -40}, {820, 150},
                                   {0.7f, 0.4f, 1, 1});
    ui_kit::Label(w, &band->transform(), "Title", "OTHER SIDE BONUS", 64);
    ui_kit::Box(w, &body->transform(), "CardFrame", {0.5f, 0.5f}, {0, 20}, {460, 640}, Palette::kPrimary);
    GameObject* picture = engine::ui::CreateUIObject(w, "Card", &body->transform());
    engine::RectTransform* pictureRect = engine::ui::RectOf(picture);
    pictureRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pictureRect->set_sizeDelta({436, 616});
    pictureRect->set_anchoredPosition({0, 20});
    picture->AddComponent<engine::RawImage>();
    GameObject* message = ui_kit::Box(w, &body->transform(), "Message", {0.5f, 1}, {0, -200}, {820, 110}, {0, 0, 0, 0});
    ui_kit::Label(w, &message->transform(), "Text",
                  free ? "A gift: her cards of the other side!" : "Get her cards of the other side too", 40);
    if (variant == 0) firstPicture = picture;
    if (free) {
      Bind(ui_kit::MakeButton(w, &body->transform(), "TakeBonus", "Take them", {0.5f, 0}, {0, 60}, {560, 150},
                              Palette::kPrimary),
           bonus, &OtherSideBonus::UnlockOtherSide_Tutorial);
    } else {
      Bind(AdButton(w, &body->transform(), "WatchBonus", "Unlock", {0.5f, 0}, {0, 60}, {560, 150}), bonus,
           &OtherSideBonus::RequestUnlockOtherSide);
    }
    body->SetActive(false);
  }
  // Declining goes on to the pack progress, as the bonus itself would.
  engine::Ref<GameObject> self = root;
  engine::Ref<GameObject> progress = ui.cardPackPanel;
  engine::Button* no = ui_kit::MakeButton(w, &root->transform(), "BonusNoThanks", "No thanks", {0.5f, 0}, {0, 215},
                                          {420, 110}, Palette::kMuted, [self, progress] {
                                            SetShown(progress, true);
                                            SetShown(self, false);
                                          });
  bonus->rewardImg = firstPicture;
  bonus->noThanksBtn = &no->gameObject();
  root->SetActive(false);
  return root;
}

GameObject* BuildProgressPanel(World& w, engine::Transform* canvas, GameObject* packScreen) {
  Panel p = BuildPanel(w, canvas, "CardPackPanel", "CARD PACK", Palette::kSecondary, {900, 1100});
  auto* panel = p.root->AddComponent<CardPackPanel>();
  // The pack picture, covered from the top by the part still to fill.
  GameObject* pack = ui_kit::Box(w, &p.body->transform(), "Pack", {0.5f, 0.5f}, {0, 60}, {420, 560},
                                 {0.55f, 0.3f, 0.9f, 1});
  GameObject* ribbon = ui_kit::Box(w, &pack->transform(), "Ribbon", {0.5f, 0.5f}, {0, 0}, {80, 560}, Palette::kPrimary);
  (void)ribbon;
  GameObject* cover = engine::ui::CreateUIObject(w, "ProgressCover", &pack->transform());
  engine::ui::RectOf(cover)->FillParent();
  auto* coverImage = cover->AddComponent<engine::Image>();
  coverImage->set_color({0.1f, 0.08f, 0.18f, 0.85f});
  coverImage->type = engine::Image::Type::Filled;
  coverImage->set_fillMethod(engine::Image::FillMethod::Vertical);
  coverImage->set_fillOrigin(1);  // from the top down
  coverImage->set_fillAmount(1);
  GameObject* textBox = ui_kit::Box(w, &p.body->transform(), "Percent", {0.5f, 0}, {0, 240}, {400, 110}, {0, 0, 0, 0});
  engine::Text* percent = ui_kit::Label(w, &textBox->transform(), "Text", "0%", 72);
  engine::Button* next = Bind(ui_kit::MakeButton(w, &p.body->transform(), "Continue", "Continue", {0.5f, 0}, {0, 70},
                                                 {520, 150}, Palette::kPrimary),
                              panel, &CardPackPanel::CallContinue);
  panel->ProgressImage = cover;
  panel->percentagetxt = percent;
  panel->NextBtn = &next->gameObject();
  panel->GatchaCanvas = packScreen;
  return p.root;
}

// After the last reveal, the pack's three cards side by side over the pack screen, each in a
// frame of its level's colour with its side and level under it and "NEW!" on a card not owned
// before; its button leads on.
PackSummary* BuildPackSummary(World& w, engine::Transform* screen, GachaScript& gacha) {
  Panel p = BuildPanel(w, screen, "PackSummary", "YOUR CARDS", {0.7f, 0.4f, 1, 1}, {1020, 1100});
  auto* summary = p.root->AddComponent<PackSummary>();
  // Basic cards in silver, level 1 in the sky's blue, level 2 in gold.
  summary->levelFrameColors = {{0.75f, 0.75f, 0.82f, 1}, {0.45f, 0.75f, 1.0f, 1}, Palette::kPrimary};
  constexpr float kCardW = 288, kCardH = kCardW * 1.5f, kGap = 36;
  for (int i = 0; i < GachaScript::kCardsPerPack; ++i) {
    const float x = (static_cast<float>(i) - 1) * (kCardW + kGap);
    GameObject* frame = ui_kit::Box(w, &p.body->transform(), "Card" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 60},
                                    {kCardW, kCardH}, Palette::kMuted);
    GameObject* picture = engine::ui::CreateUIObject(w, "Picture", &frame->transform());
    engine::ui::RectOf(picture)->FillParent();
    engine::ui::RectOf(picture)->set_sizeDelta({-20, -20});
    GameObject* caption = ui_kit::Box(w, &frame->transform(), "Caption", {0.5f, 0}, {0, -80}, {kCardW, 60},
                                      {0, 0, 0, 0});
    GameObject* badge = ui_kit::Box(w, &frame->transform(), "NewBadge", {1, 1}, {22, 26}, {136, 60},
                                    {0.95f, 0.15f, 0.25f, 1});
    ui_kit::Label(w, &badge->transform(), "Text", "NEW!", 38);
    badge->SetActive(false);
    summary->places.push_back({picture->AddComponent<engine::RawImage>(), frame->GetComponent<engine::Image>(),
                               ui_kit::Label(w, &caption->transform(), "Text", "BASIC", 38), badge});
  }
  Bind(ui_kit::MakeButton(w, &p.body->transform(), "SummaryDone", "Continue", {0.5f, 0}, {0, 70}, {520, 150},
                          {0.35f, 0.85f, 0.45f, 1}),
       &gacha, &GachaScript::ClickSummaryDone);
  return summary;
}

// The pack screen: its own canvas with the buttons over the 3-D pack, which stands far above the
// track with the camera's pose beside it.
GameObject* BuildPackScreen(World& w, UIManager& ui) {
  GameObject* stage = w.CreateGameObject("PackStage");
  stage->transform().set_position({0, 150, 0});
  GameObject* spawn = w.CreateGameObject("CardPackSpawnPos", &stage->transform());
  spawn->transform().set_localPosition({0, -0.9f, 0});
  GameObject* camPos = w.CreateGameObject("CamPos", &stage->transform());
  camPos->transform().set_localPosition({0, 0.3f, -6.5f});

  GameObject* screen = engine::ui::CreateCanvas(w, "GachaCanvas");
  screen->GetComponent<engine::Canvas>()->sortingOrder = kPackScreenSortingOrder;
  auto* gacha = screen->AddComponent<GachaScript>();
  GameObject* band = ui_kit::Box(w, &screen->transform(), "TitleBand", {0.5f, 1}, {0, -80}, {760, 140},
                                 {0.7f, 0.4f, 1, 0.9f});
  ui_kit::Label(w, &band->transform(), "Title", "NEW CARDS!", 72);
  engine::Button* open = Bind(ui_kit::MakeButton(w, &screen->transform(), "Open", "Open the pack", {0.5f, 0}, {0, 220},
                                                 {600, 170}, Palette::kPrimary),
                              gacha, &GachaScript::ClickOpenCardPack);
  engine::Button* claim = Bind(ui_kit::MakeButton(w, &screen->transform(), "ClaimCard", "Claim", {0.5f, 0}, {0, 220},
                                                  {600, 170}, {0.35f, 0.85f, 0.45f, 1}),
                               gacha, &GachaScript::ClickClaim);
  claim->gameObject().SetActive(false);

  // The second-pack offer, over the pack screen.
  Panel offer = BuildPanel(w, &screen->transform(), "RewardPanel", "ONE MORE PACK?", Palette::kPrimary, {860, 760});
  // The message between the title and the buttons.
  GameObject* message = ui_kit::Box(w, &offer.body->transform(), "Message", {0.5f, 1}, {0, -215}, {760, 150},
                                    {0, 0, 0, 0});
  ui_kit::Label(w, &message->transform(), "Text", "Watch an ad for a second pack of three cards", 44);
  Bind(AdButton(w, &offer.body->transform(), "WatchPack", "Open another", {0.5f, 0}, {0, 230}, {600, 150}), gacha,
       &GachaScript::GetReward);
  engine::Button* decline = ui_kit::MakeButton(w, &offer.body->transform(), "PackNoThanks", "No thanks", {0.5f, 0},
                                               {0, 70}, {420, 110}, Palette::kMuted, [] {
                                                 // Declining the second pack leads on to the next stage.
                                                 if (GameManager* gm = GameManager::Instance()) gm->Continue();
                                               });
  offer.root->AddComponent<Nothanks>()->NothanksBtn = &decline->gameObject();
  gacha->summary = BuildPackSummary(w, &screen->transform(), *gacha);

  gacha->CardPack = MakeCardPackPrefab();
  gacha->CardPackSpawnPos = spawn;
  gacha->CamPos = camPos;
  gacha->openBtn = &open->gameObject();
  gacha->claimBtn = &claim->gameObject();
  gacha->RewardPanel = offer.root;
  ui.GachaCanvas = screen;
  ui.RewardPanel = offer.root;
  screen->SetActive(false);
  return screen;
}

}  // namespace

void BuildRewardScreens(World& w, UIManager& ui, engine::Transform& canvas) {
  GameObject* packScreen = BuildPackScreen(w, ui);
  ui.cardPackPanel = BuildProgressPanel(w, &canvas, packScreen);
  GameObject* bonus = BuildOtherSideBonus(w, &canvas, ui);
  // The progress panel opens over the bonus that leads to it.
  ui.cardPackPanel->transform().SetAsLastSibling();

  // The completed-run panel: the run's card and the claim.
  Panel done = BuildPanel(w, &canvas, "EndingUI", "STAGE CLEAR!", Palette::kPrimary);
  GameObject* doneFrame = nullptr;
  GameObject* donePicture = CardPicture(w, &done.body->transform(), {0, 60}, &doneFrame);
  auto* ending = done.root->AddComponent<EndingUI>();
  ending->isComplete = true;
  ending->rewardImg = donePicture;
  ending->frameImg = doneFrame;
  ending->cardpackPanel = ui.cardPackPanel;
  ending->otherSidePanel = bonus;
  Bind(ui_kit::MakeButton(w, &done.body->transform(), "Claim", "Claim", {0.5f, 0}, {0, 70}, {520, 150},
                          {0.35f, 0.85f, 0.45f, 1}),
       ending, &EndingUI::NextProcess);
  ui.EndingUI = done.root;

  // The failed-run panel: the card the character had, the skip and the boosted retry for an ad,
  // and, a moment later, the plain retry.
  Panel lost = BuildPanel(w, &canvas, "EndingUITwo", "OH NO!", {0.9f, 0.3f, 0.35f, 1});
  GameObject* lostFrame = nullptr;
  // Under the title, one line of why: the character crossed over to the other side.
  GameObject* why = ui_kit::Box(w, &lost.body->transform(), "Reason", {0.5f, 1}, {0, -200}, {820, 70}, {0, 0, 0, 0});
  lost.root->AddComponent<LostRunReason>()->label =
      ui_kit::Label(w, &why->transform(), "Text", LostRunReason::ReasonFor(true), 44, {1.0f, 0.8f, 0.8f, 1});
  GameObject* lostPicture = CardPicture(w, &lost.body->transform(), {0, 145}, &lostFrame);
  engine::ui::RectOf(lostFrame)->set_sizeDelta({320, 440});
  auto* failed = lost.root->AddComponent<EndingUI>();
  failed->isComplete = false;
  failed->rewardImg = lostPicture;
  failed->frameImg = lostFrame;
  failed->cardpackPanel = ui.cardPackPanel;
  failed->otherSidePanel = bonus;
  Bind(AdButton(w, &lost.body->transform(), "SkipAd", "Skip stage", {0.5f, 0}, {0, 390}, {620, 140}), failed,
       &EndingUI::RequestEpicCard);
  Bind(AdButton(w, &lost.body->transform(), "RestartAd", "Retry", {0.5f, 0}, {0, 230}, {620, 140}), failed,
       &EndingUI::restart);
  engine::Button* retry = Bind(ui_kit::MakeButton(w, &lost.body->transform(), "Restart", "No thanks, try again",
                                                  {0.5f, 0}, {0, 70}, {620, 130}, Palette::kMuted),
                               failed, &EndingUI::RestartLevel);
  failed->noThanksBtn = &retry->gameObject();
  ui.EndingUITwo = lost.root;

  // The card-pack button's panel opens the pack screen for that pack.
  GameObject* buttonPack = engine::ui::CreateUIObject(w, "CardPackButtonPannel", &canvas);
  buttonPack->AddComponent<CardPackButtonPanel>()->GatchaCanvas = packScreen;
  buttonPack->SetActive(false);
  ui.CardPackButtonPannel = buttonPack;

  // The stage-end panels follow one another: each one that opens closes the one before it.
  ExclusivePanel::Group({ui.EndingUI.get(), ui.EndingUITwo.get(), bonus, ui.cardPackPanel.get()});
}

}  // namespace game::content
