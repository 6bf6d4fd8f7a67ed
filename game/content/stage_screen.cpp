#include "game/content/stage_screen.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection_navigator.h"
#include "game/content/collection_screens.h"
#include "game/content/reward_screens.h"
#include "game/content/shell_screens.h"
#include "game/content/stage_art.h"
#include "game/content/stage_moments.h"
#include "game/content/steer_hand_screen.h"
#include "game/content/ui_kit.h"
#include "game/running/game_start_button.h"
#include "game/running/running_manager.h"
#include "game/shell/review_panel.h"
#include "game/shell/save_notice.h"
#include "game/stage/game_manager.h"
#include "game/stage/gauge_caption.h"
#include "game/stage/run_progress_bar.h"
#include "game/stage/hidden_while_running.h"
#include "game/stage/level_stamp.h"
#include "game/stage/side_gauge.h"
#include "game/stage/stage_text.h"
#include "game/stage/steer_hand.h"
#include "game/stage/steer_hint.h"
#include "game/stage/ui_manager.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;
using ui_kit::Palette;

// The screen's safe-area grid (1080 x 1920 reference units). The top bar is one row, 60 to 190
// from the top: the stage badge on the left, the side gauge in the middle, the pause button on the
// right; below it the far end of the road stays clear for the signs out there. The bottom row
// starts above the banner's strip (about 110 high).
constexpr float kTopMargin = 60;
constexpr float kGaugeCentreX = 85;  // between the badge (40 to 340) and the pause button (910 to 1040)
constexpr float kBottomSafe = 190;

// The game manager is reached at the moment of the click: the button outlives nothing.
void CallGameManager(void (GameManager::*fn)()) {
  if (GameManager* gm = GameManager::Instance()) (gm->*fn)();
}

engine::Slider* BuildGauge(World& w, engine::Transform* parent) {
  GameObject* root = ui_kit::Box(w, parent, "SideGauge", {0.5f, 1}, {kGaugeCentreX, -(kTopMargin + 37)}, {520, 56},
                                 {0.1f, 0.08f, 0.2f, 0.95f});
  GameObject* area = engine::ui::CreateUIObject(w, "FillArea", &root->transform());
  engine::ui::RectOf(area)->FillParent();
  engine::ui::RectOf(area)->set_sizeDelta({-16, -16});
  GameObject* fill = engine::ui::CreateUIObject(w, "Fill", &area->transform());
  // The slider moves the fill's right edge; its rect spans the area's height from the left.
  engine::ui::RectOf(fill)->FillParent();
  fill->AddComponent<engine::Image>()->set_color(SidePalette::kAngel);
  auto* slider = root->AddComponent<engine::Slider>();
  slider->set_fillRect(engine::ui::RectOf(fill));
  slider->set_minValue(0);
  slider->set_maxValue(1);
  slider->set_value(1);
  slider->set_value(0);
  slider->set_interactable(false);
  // The caption names what the bar measures: the side and its level.
  root->AddComponent<GaugeCaption>()->label =
      ui_kit::Label(w, &root->transform(), "Caption", GaugeCaption::CaptionFor(false, true, 0), 34,
                    {1, 1, 1, 0.95f});
  auto* gauge = root->AddComponent<SideGauge>();
  gauge->slider = slider;
  // One colour per level, 0 to 4, brightening as the character evolves; level 4 is the
  // actual image's gold or violet.
  gauge->angelColor = {{0.75f, 0.85f, 1.0f}, {0.5f, 0.75f, 1.0f}, {0.35f, 0.6f, 1.0f}, {0.25f, 0.45f, 1.0f},
                       {1.0f, 0.85f, 0.3f}};
  gauge->devilColor = {{1.0f, 0.7f, 0.7f}, {1.0f, 0.45f, 0.45f}, {0.95f, 0.25f, 0.3f}, {0.8f, 0.1f, 0.2f},
                       {0.6f, 0.2f, 0.85f}};
  return slider;
}

// Under the gauge, hidden while saving works.
void BuildSaveNotice(World& w, GameObject& canvasObject) {
  GameObject* box = ui_kit::Box(w, &canvasObject.transform(), "SaveNotice", {0.5f, 1}, {0, -320}, {760, 80},
                                {0.55f, 0.1f, 0.1f, 0.9f});
  auto* notice = canvasObject.AddComponent<SaveNotice>();
  notice->box = box;
  notice->label = ui_kit::Label(w, &box->transform(), "Text", SaveNotice::kText, 40);
  box->SetActive(false);
}

}  // namespace

UIManager* BuildStageScreen(World& w, RunningManager* run) {
  w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = engine::ui::CreateCanvas(w, "Canvas");
  engine::Transform* canvas = &canvasObject->transform();
  GameObject* registry = w.CreateGameObject("UIManager");
  auto* ui = registry->AddComponent<UIManager>();
  ui->canvas = canvasObject;

  // Top: the stage number and the side gauge.
  GameObject* top = ui_kit::Box(w, canvas, "StageBadge", {0, 1}, {40, -kTopMargin}, {300, 130}, {0.15f, 0.1f, 0.3f, 0.85f});
  GameObject* stageText = engine::ui::CreateUIObject(w, "StageText", &top->transform());
  engine::ui::RectOf(stageText)->FillParent();
  auto* label = stageText->AddComponent<engine::Text>();
  label->set_fontSize(56);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->set_color(Palette::kText);
  stageText->AddComponent<StageText>();
  BuildGauge(w, canvas);
  // Under the top row, a thin bar of the way to the finish.
  GameObject* track = ui_kit::Box(w, canvas, "RunProgress", {0.5f, 1}, {0, -(kTopMargin + 150)}, {1000, 14},
                                  {0.1f, 0.08f, 0.2f, 0.6f});
  GameObject* travelled = ui_kit::Box(w, &track->transform(), "Travelled", {0, 0.5f}, {0, 0}, {0, 14},
                                      {1, 1, 1, 0.9f});
  auto* progress = track->AddComponent<RunProgressBar>();
  progress->fill = engine::ui::RectOf(travelled);
  progress->fullWidth = 1000;
  BuildSaveNotice(w, *canvasObject);

  // Left column: the collections and the trading table; right: the card pack for an ad.
  // "Cards" opens the girl pages, "Epic" the special lines' top cards; tabs lead to the rest.
  engine::Ref<CollectionNavigator> collection;
  if (const CardManager* cards = w.FindObjectOfType<CardManager>(true)) collection = BuildCollectionScreens(w, *cards);
  auto open = [collection](CollectionNavigator::Screen screen) {
    return [collection, screen] {
      if (CollectionNavigator* nav = collection.get()) nav->Open(screen);
    };
  };
  ui->CollectionButton = &ui_kit::MakeButton(w, canvas, "CollectionButton", "Cards", {0, 1}, {40, -340}, {220, 120},
                                             Palette::kSecondary, open(CollectionNavigator::Screen::GirlPages))
                              ->gameObject();
  ui->EpicCollectionButton = &ui_kit::MakeButton(w, canvas, "EpicCollectionButton", "Epic", {0, 1}, {40, -480},
                                                 {220, 120}, {0.7f, 0.4f, 1, 1}, open(CollectionNavigator::Screen::Epic))
                                  ->gameObject();
  auto* guard = registry->AddComponent<HiddenWhileRunning>();
  guard->manager = run;
  guard->targets = {ui->CollectionButton, ui->EpicCollectionButton};
  ui->TradeButton = &ui_kit::MakeButton(w, canvas, "TradeButton", "Trade", {0, 1}, {40, -620}, {220, 120},
                                        {0.3f, 0.8f, 0.55f, 1}, [] {
                                          if (UIManager* m = UIManager::Instance()) m->StartTrade();
                                        })->gameObject();
  ui->CardPackButton = &ui_kit::MakeButton(w, canvas, "CardPackButton", "Card Pack", {1, 1}, {-40, -340}, {260, 120},
                                           Palette::kPrimary, [] { CallGameManager(&GameManager::CardPackButton); })
                            ->gameObject();

  // Bottom: the start button while the run waits, and the steering hint.
  engine::Button* start = ui_kit::MakeButton(w, canvas, "StartButton", "TAP TO RUN", {0.5f, 0}, {0, kBottomSafe + 140}, {560, 170},
                                             Palette::kPrimary);
  auto* startButton = start->gameObject().AddComponent<GameStartButton>();
  startButton->manager = run;
  start->onClick.AddMember(startButton, &GameStartButton::OnGameStartButtonClicked);
  GameObject* hint = ui_kit::Box(w, canvas, "Hint", {0.5f, 0}, {0, kBottomSafe}, {700, 90}, {0.1f, 0.08f, 0.2f, 0.6f});
  ui_kit::Label(w, &hint->transform(), "Text", "Drag left and right to steer", 40, {1, 1, 1, 0.85f});
  BuildLevelStamp(w, *canvas);
  BuildTitleMoment(w, *canvas, *registry, start->gameObject(), run);

  // The panels, above everything else on the canvas.
  const ui_kit::Panel review = ui_kit::BuildPanel(w, canvas, "ReviewPanel", "Enjoying the game?", Palette::kSecondary,
                                                 {860, 620});
  ui->ReviewPanel = review.root;
  {
    GameObject* body = review.body;
    ui_kit::Label(w, &body->transform(), "Question", "Tell us in the store!", 48, Palette::kText, 200);
    auto* question = review.root->AddComponent<ReviewPanel>();
    question->noBtn = ui_kit::MakeButton(w, &body->transform(), "Later", "Later", {0.5f, 0}, {-190, 60}, {320, 120},
                                         Palette::kMuted);
    question->yesBtn = ui_kit::MakeButton(w, &body->transform(), "Rate", "Rate", {0.5f, 0}, {190, 60}, {320, 120},
                                          Palette::kPrimary);
  }
  BuildSettingsScreen(w, *canvas);

  BuildRewardScreens(w, *ui, *canvas);
  ui->tradeEndingUI = ui_kit::BuildPanel(w, canvas, "TradeEndingUI", "TRADE DONE", {0.3f, 0.8f, 0.55f, 1}).root;
  auto* steerHint = canvasObject->AddComponent<SteerHint>();
  steerHint->hint = hint;
  std::vector<GameObject*> panels{ui->EndingUI.get(),   ui->EndingUITwo.get(),   ui->cardPackPanel.get(),
                                  ui->ReviewPanel.get(), ui->tradeEndingUI.get(), w.Find("OtherSidePanel")};
  for (GameObject* panel : panels)
    if (panel) steerHint->panels.emplace_back(panel);
  panels.push_back(w.Find("SettingsPanel"));
  // An evolution's level stamp lands where the hand slides: the hand steps aside while it shows.
  if (const auto* stamp = canvasObject->GetComponent<LevelStamp>()) panels.push_back(stamp->stamp.get());
  // The tutorial hand draws under the panels, just above the hint.
  SteerHand* hand = BuildSteerHand(w, *canvasObject, run, panels);
  hand->hand->transform().SetSiblingIndex(hint->transform().GetSiblingIndex() + 1);
  // The main canvas appears once the scene has loaded (the game manager's after-load routine).
  canvasObject->SetActive(false);
  return ui;
}

}  // namespace game::content
