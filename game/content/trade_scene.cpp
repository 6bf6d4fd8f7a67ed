/*
 * Builds the whole trading scene in one call: sky and camera, the table with its managers, the
 * opponent, then the canvas with the player's controls and the two ending panels. The managers are
 * created early because later steps store objects in their fields, and the scam button reads one
 * of those fields back. Clicks meant for the table look it up when they happen, while the handlers
 * of the card view hold engine::Ref handles. Cards, card buttons and reward pictures are made as
 * template objects and handed to the components that need them.
 */
#include "game/content/trade_scene.h"

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/card_manager.h"
#include "game/content/animator_mirror.h"
#include "game/content/trade_table_art.h"
#include "game/content/ui_kit.h"
#include "game/shell/add_ad_to_all_buttons.h"
#include "game/stage/ui_manager.h"
#include "game/trading/anim_manager.h"
#include "game/trading/drag_on_touch.h"
#include "game/trading/enemy_ai.h"
#include "game/trading/object_template.h"
#include "game/trading/pinch_to_zoom.h"
#include "game/trading/trade_manager.h"
#include "game/trading/trade_player_scroll.h"
#include "game/trading/trade_status_text.h"
#include "game/trading/trading_ending_ui.h"
#include "game/trading/trading_scam.h"
#include "game/trading/value_slider.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using ui_kit::Palette;
namespace art = trade_art;

// Fills the scroll's height exactly: its box is 270 high, the viewport takes off 20 and the row's
// padding another 10, which leaves 240.
constexpr Vector2 kCardButtonSize{170, 240};

// Every button of the table reaches the table at the moment of the click.
template <class F>
std::function<void()> OnTable(F f) {
  return [f] {
    // With no table at the time of the click nothing happens. A TradeManager pointer stored in the
    // lambda would instead tie the button to an object that may be gone.
    if (TradeManager* tm = TradeManager::Instance()) f(*tm);
  };
}

GameObject* Point(World& w, const char* name, Vector3 position) {
  GameObject* go = w.CreateGameObject(name);
  go->transform().set_position(position);
  return go;
}

// A card button: the picture, and in its first child the count badge (hidden) with its label.
engine::PrefabPtr CardButtonPrefab() {
  return engine::MakePrefab("CardButton", [](World& w, engine::Transform* parent) {
    GameObject* go = engine::ui::CreateUIObject(w, "CardButton", parent);
    engine::ui::RectOf(go)->set_sizeDelta(kCardButtonSize);
    go->AddComponent<engine::RawImage>();
    go->AddComponent<engine::Button>();
    GameObject* badge = ui_kit::Box(w, &go->transform(), "Badge", {1, 1}, {10, 10}, {80, 80}, {0.9f, 0.2f, 0.3f, 1});
    ui_kit::Label(w, &badge->transform(), "Count", "", 44);
    badge->SetActive(false);
    return go;
  });
}

// A bare picture without a button; BuildDealPanel wraps it and adds the tap. Its 220 by 310 equals
// the cell size of that panel's grid.
engine::PrefabPtr RewardPicturePrefab() {
  return engine::MakePrefab("RewardImg", [](World& w, engine::Transform* parent) {
    GameObject* go = engine::ui::CreateUIObject(w, "RewardImg", parent);
    engine::ui::RectOf(go)->set_sizeDelta({220, 310});
    go->AddComponent<engine::RawImage>();
    return go;
  });
}

// Nests Contents in a masked Viewport inside the scroll's box, so cards outside the window are cut
// off. The TradePlayerScroll on the box gets the row, the card and button templates and the two
// points; the caller reaches the box through the returned component.
TradePlayerScroll* BuildScroll(World& w, engine::Transform* canvas, const char* name, int cardStar, GameObject* cardTemplate,
                               GameObject* buttonTemplate, GameObject* from, GameObject* to) {
  GameObject* root = ui_kit::Box(w, canvas, name, {0.5f, 0}, {0, 420}, {1040, 270}, {0.08f, 0.06f, 0.16f, 0.85f});
  GameObject* viewport = engine::ui::CreateUIObject(w, "Viewport", &root->transform());
  engine::ui::RectOf(viewport)->FillParent();
  engine::ui::RectOf(viewport)->set_sizeDelta({-20, -20});
  viewport->AddComponent<engine::RectMask2D>();
  GameObject* contents = engine::ui::CreateUIObject(w, "Contents", &viewport->transform());
  engine::RectTransform* rect = engine::ui::RectOf(contents);
  // Anchored to the viewport's left edge over its full height, with the pivot on the left, so
  // added width grows to the right and the first card stays in place.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->set_pivot({0, 0.5f});
  rect->set_sizeDelta({0, 0});
  auto* row = contents->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->padding = {10, 10, 5, 5};
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  // Widens the row to its contents, which gives the ScrollRect something to scroll. Five buttons
  // need 5 * 170 + 4 * 20 + 20 = 950, within the viewport's 1020; a sixth makes it 1140 and the
  // row scrolls.
  contents->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = root->AddComponent<engine::ScrollRect>();
  scroll->content = rect;
  scroll->viewport = engine::ui::RectOf(viewport);
  scroll->vertical = false;
  auto* s = root->AddComponent<TradePlayerScroll>();
  s->cardStar = cardStar;
  s->Contents = contents;
  s->Card = cardTemplate;
  s->Button = buttonTemplate;
  s->ThrowPoint = from;
  s->GroundPoint = to;
  return s;
}

engine::Slider* BuildBalance(World& w, engine::Transform* canvas) {
  GameObject* root = ui_kit::Box(w, canvas, "Balance", {0.5f, 1}, {0, -70}, {860, 60}, {0.1f, 0.08f, 0.2f, 0.85f});
  GameObject* area = engine::ui::CreateUIObject(w, "FillArea", &root->transform());
  engine::ui::RectOf(area)->FillParent();
  // The slider sizes Fill within this area, which is 16 smaller than the frame each way and so
  // leaves a border of 8.
  engine::ui::RectOf(area)->set_sizeDelta({-16, -16});
  GameObject* fill = engine::ui::CreateUIObject(w, "Fill", &area->transform());
  engine::ui::RectOf(fill)->FillParent();
  fill->AddComponent<engine::Image>()->set_color({0.35f, 0.85f, 0.5f, 1});
  // The middle mark: an even table.
  ui_kit::Box(w, &root->transform(), "Even", {0.5f, 0.5f}, {0, 0}, {6, 76}, Palette::kText);
  auto* slider = root->AddComponent<engine::Slider>();
  slider->set_fillRect(engine::ui::RectOf(fill));
  // The limits mirror each other, so 0 falls in the middle of the bar and the fill's edge meets
  // the even mark there.
  slider->set_minValue(-ValueSlider::kLimit);
  slider->set_maxValue(ValueSlider::kLimit);
  slider->set_value(0);
  slider->set_interactable(false);
  root->AddComponent<ValueSlider>();
  GameObject* left = ui_kit::Box(w, canvas, "GiveMore", {0, 1}, {40, -140}, {420, 50}, {0, 0, 0, 0});
  ui_kit::Label(w, &left->transform(), "Text", "< you give more", 34)->alignment = engine::TextAnchor::MiddleLeft;
  GameObject* right = ui_kit::Box(w, canvas, "GetMore", {1, 1}, {-40, -140}, {420, 50}, {0, 0, 0, 0});
  ui_kit::Label(w, &right->transform(), "Text", "you get more >", 34)->alignment = engine::TextAnchor::MiddleRight;
  return slider;
}

void BuildMoveButtons(World& w, engine::Transform* canvas, AnimManager& anim) {
  struct Move {
    const char* name;
    const char* label;
    float x;
    Color colour;
    void (TradeManager::*fn)(engine::Animator*);
  };
  // The order matters: the same index picks the button's twin from BuildPlayerButtons, and
  // PlayerBtns is filled in this order too. At 320 wide and 350 apart the buttons leave gaps of
  // 30.
  const Move moves[3] = {{"Deny", "Deny", -350, {0.9f, 0.3f, 0.3f, 1}, &TradeManager::Deny},
                         {"Nego", "Nego", 0, {1.0f, 0.75f, 0.25f, 1}, &TradeManager::Nego},
                         {"Deal", "Deal", 350, {0.3f, 0.8f, 0.45f, 1}, &TradeManager::Deal}};
  const std::array<engine::Animator*, 3> onTable = art::BuildPlayerButtons(w);
  for (std::size_t i = 0; i < 3; ++i) {
    const Move& m = moves[i];
    engine::Button* button = ui_kit::MakeButton(w, canvas, m.name, m.label, {0.5f, 0}, {m.x, 180}, {320, 130}, m.colour);
    auto* animator = button->gameObject().AddComponent<engine::Animator>();
    animator->set_controller(art::ButtonController());
    engine::Ref<engine::Animator> ref = animator;
    auto fn = m.fn;
    button->onClick.Add(engine::Delegate<>::Bound(button, OnTable([ref, fn](TradeManager& tm) { (tm.*fn)(ref.get()); })));
    // Its twin on the table shows the push.
    onTable[i]->gameObject().AddComponent<AnimatorMirror>()->source = animator;
    anim.PlayerBtns.emplace_back(animator);
  }
}

// The ending panel of a deal: the cards won, a tap on one shows it large (pinch to zoom, drag
// to look around), and the way back to the run.
GameObject* BuildDealPanel(World& w, engine::Transform* canvas, GameObject*& rewardTemplateOut) {
  const ui_kit::Panel panel = ui_kit::BuildPanel(w, canvas, "DealEndingUI", "DEAL!", {0.3f, 0.8f, 0.45f, 1}, {960, 1300});
  ui_kit::Label(w, &ui_kit::Box(w, &panel.body->transform(), "Subtitle", {0.5f, 1}, {0, -210}, {860, 80}, {0, 0, 0, 0})
                         ->transform(),
                "Text", "You won these cards:", 46);
  GameObject* content = ui_kit::Box(w, &panel.body->transform(), "Content", {0.5f, 1}, {0, -310}, {760, 660}, {0, 0, 0, 0});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  // Three columns take 3 * 220 + 2 * 30 = 720 of the 760 width and two rows take 650 of the 660
  // height, so six cards fit.
  grid->cellSize = {220, 310};
  grid->spacing = {30, 30};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->set_constraintCount(3);
  grid->childAlignment = engine::TextAnchor::UpperCenter;

  // The large view of one card.
  GameObject* view = ui_kit::Box(w, canvas, "CardView", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, {0, 0, 0, 0.9f});
  GameObject* zoomed = engine::ui::CreateUIObject(w, "ZoomedCard", &view->transform());
  engine::ui::RectOf(zoomed)->set_sizeDelta({720, 1000});
  auto* zoomedImage = zoomed->AddComponent<engine::RawImage>();
  auto* pinch = view->AddComponent<PinchToZoom>();
  pinch->_zoomTargetRt = engine::ui::RectOf(zoomed);
  // A finger moves the large card up to 300 reference pixels either way: its edges stay on screen.
  auto* drag = zoomed->AddComponent<DragOnTouch>();
  drag->ImagePosition = &zoomed->transform();
  drag->min = -300;
  drag->max = 300;
  GameObject* hint = ui_kit::Box(w, &view->transform(), "Hint", {0.5f, 1}, {0, -120}, {900, 90}, {0, 0, 0, 0});
  ui_kit::Label(w, &hint->transform(), "Text", "Pinch to zoom, drag to look closer", 40, {1, 1, 1, 0.8f});
  engine::Ref<GameObject> viewRef = view;
  ui_kit::MakeButton(w, &view->transform(), "CloseCard", "Close", {0.5f, 0}, {0, 100}, {360, 130}, Palette::kMuted,
                     [viewRef] { SetShown(viewRef, false); });
  view->SetActive(false);

  // Each picture won opens the large view when tapped.
  engine::Ref<engine::RawImage> zoomedRef = zoomedImage;
  // Every build of this prefab wires its own button, so each handler keeps a reference to the
  // picture it belongs to.
  engine::PrefabPtr picture = engine::MakePrefab("RewardImg", [viewRef, zoomedRef](World& ww, engine::Transform* parent) {
    GameObject* go = RewardPicturePrefab()->Build(ww, parent);
    auto* button = go->AddComponent<engine::Button>();
    engine::Ref<engine::RawImage> own = go->GetComponent<engine::RawImage>();
    button->onClick.Add(engine::Delegate<>::Bound(button, [viewRef, zoomedRef, own] {
      engine::RawImage* big = zoomedRef.get();
      if (!big || !own) return;
      // The texture is read at the tap, since the prefab sets none while it is built. Scale and
      // position are then reset, or the pinch and drag of the previous card would carry over to
      // this one.
      big->texture = own->texture;
      big->transform().set_localScale({1, 1, 1});
      engine::ui::RectOf(&big->gameObject())->set_anchoredPosition({0, 0});
      SetShown(viewRef, true);
    }));
    return go;
  });
  // The same template goes to the caller through the out parameter and to the TradingEndingUI
  // below, together with the grid.
  rewardTemplateOut = MakeTemplateObject(w, picture, canvas);
  auto* ending = panel.root->AddComponent<TradingEndingUI>();
  ending->RewardImg = rewardTemplateOut;
  ending->Content = content;
  engine::Ref<TradingEndingUI> endingRef = ending;
  ui_kit::MakeButton(w, &panel.body->transform(), "DealBackToRun", "Back to the run", {0.5f, 0}, {0, 70}, {600, 150},
                     Palette::kPrimary, [endingRef] {
                       if (TradingEndingUI* e = endingRef.get()) e->GoRun();
                     });
  return panel.root;
}

// There are no cards to show here, so the panel carries no TradingEndingUI and its way back calls
// the trade manager through OnTable.
GameObject* BuildDenialPanel(World& w, engine::Transform* canvas) {
  const ui_kit::Panel panel = ui_kit::BuildPanel(w, canvas, "TradeEndingUI", "NO DEAL", {0.9f, 0.35f, 0.35f, 1}, {900, 900});
  ui_kit::Label(w, &ui_kit::Box(w, &panel.body->transform(), "Message", {0.5f, 0.5f}, {0, 40}, {780, 300}, {0, 0, 0, 0})
                         ->transform(),
                "Text", "Nothing was exchanged.\nYour cards stay with you.", 48);
  ui_kit::MakeButton(w, &panel.body->transform(), "DenialBackToRun", "Back to the run", {0.5f, 0}, {0, 70}, {600, 150},
                     Palette::kPrimary, OnTable([](TradeManager& tm) { tm.GoRun(); }));
  // Leaving the table after a denial is a natural break, as the deal's way back is: every button of
  // this panel asks for an interstitial after its own action (the ad's timer and readiness decide).
  panel.root->AddComponent<AddAdToAllButtons>();
  return panel.root;
}

}  // namespace

void BuildTradeScene(World& w, const TradeSceneAssets& assets) {
  // Lives until the function returns, so all the objects and field assignments below fall within
  // one build scope.
  World::BuildScope scope(w);
  engine::RenderSettings::Of(w).skybox = engine::RenderSettings::MakeGradientSky(
      {0.25f, 0.2f, 0.45f}, {0.9f, 0.7f, 0.8f}, {0.3f, 0.25f, 0.4f}, "TradeSky");
  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, -8.0f, -15.5f});
  // Looks steeply down: 20.9 lower over 14.5 forward, about 55 degrees below the horizontal.
  cam->transform().LookAt({0, -28.9f, -1.0f});
  cam->AddComponent<engine::Camera>()->fieldOfView = 62;

  // The table's controller, with the card manager and the player's animations beside it.
  GameObject* managerObject = w.CreateGameObject("TradeTable");
  auto* cards = managerObject->AddComponent<CardManager>();
  // applyCards may be empty, which leaves the CardManager as it was created. It runs before this
  // function adds the TradeManager, so it cannot count on finding one.
  if (assets.applyCards) assets.applyCards(*cards);
  auto* tm = managerObject->AddComponent<TradeManager>();
  auto* anim = managerObject->AddComponent<AnimManager>();
  tm->cardManager = cards;
  // The opponent may throw its scam card in this scene.
  tm->isEnemyScam = false;

  GameObject* table = art::BuildTable(w);
  art::BuildFloor(w);
  tm->Table = table;
  const float top = art::kTableTop;
  // The table's near and far edges in z, worked out from its centre and size so that the four
  // points follow when the table is moved or resized. Throw points lie just outside an edge and 3
  // above the top; ground points lie on the surface, 5 inside the near edge and 6 inside the far
  // one.
  const float near = art::kTableCentreZ - art::kTableSize * 0.5f;
  const float far = art::kTableCentreZ + art::kTableSize * 0.5f;
  GameObject* playerThrow = Point(w, "PlayerThrowPoint", {0, top + 3.0f, near - 1.5f});
  GameObject* playerGround = Point(w, "PlayerGroundPoint", {0, top, near + 5.0f});
  GameObject* enemyThrow = Point(w, "EnemyThrowPoint", {0, top + 3.0f, far + 1.0f});
  GameObject* enemyGround = Point(w, "EnemyGroundPoint", {0, top, far - 6.0f});
  tm->ThrowPoint = playerThrow;
  tm->GroundPoint = playerGround;

  GameObject* templates = w.CreateGameObject("Templates");
  GameObject* playerCard = MakeTemplateObject(w, art::MakeCardPrefab("PlayerCard"), &templates->transform());
  tm->ScamCard = MakeTemplateObject(w, art::MakeScamCardPrefab("PlayerScamCard"), &templates->transform());

  art::Opponent opponent = art::BuildOpponent(w);
  auto* enemy = opponent.root->AddComponent<EnemyAI>();
  enemy->EnemyArm = opponent.arm;
  // Copied index by index, so the order chosen in BuildOpponent carries over to EnemyAI; the loop
  // over the same buttons below gives AnimManager that order too.
  for (std::size_t i = 0; i < 3; ++i) {
    enemy->EnemyButtons[i] = opponent.buttons[i];
    enemy->AngryEmoji[i] = opponent.angry[i];
    enemy->SmileEmoji[i] = opponent.smile[i];
  }
  enemy->ThrowPoint = enemyThrow;
  enemy->GroundPoint = enemyGround;
  enemy->Card = MakeTemplateObject(w, art::MakeCardPrefab("EnemyCard"), &templates->transform());
  enemy->ScamCard = MakeTemplateObject(w, art::MakeScamCardPrefab("EnemyScamCard"), &templates->transform());
  // Both fields take the same EnemyAI; a change of opponent has to set the two together.
  tm->enemy = enemy;
  tm->enemyAI = enemy;
  anim->PlayerArm = art::BuildPlayerArm(w);
  anim->EnemyArm = opponent.arm;
  for (engine::Animator* b : opponent.buttons) anim->EnemyBtns.emplace_back(b);

  // The screen. Everything the player presses stands clear of the banner at the bottom.
  w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = engine::ui::CreateCanvas(w, "Canvas");
  engine::Transform* canvas = &canvasObject->transform();
  auto* ui = w.CreateGameObject("UIManager")->AddComponent<UIManager>();
  ui->canvas = canvasObject;
  BuildBalance(w, canvas);
  GameObject* status = ui_kit::Box(w, canvas, "Status", {0.5f, 0}, {0, 322}, {900, 90}, {0.1f, 0.08f, 0.2f, 0.6f});
  status->AddComponent<TradeStatusText>()->label = ui_kit::Label(w, &status->transform(), "Text", "", 34);

  BuildMoveButtons(w, canvas, *anim);

  GameObject* buttonTemplate = MakeTemplateObject(w, CardButtonPrefab(), canvas);
  struct ScrollSpec {
    const char* name;
    const char* tab;
    const char* label;
    engine::Ref<GameObject> TradeManager::*field;
    void (TradeManager::*show)();
  };
  // Each scroll offers one level of the side cards: levels 1, 2 and 3, and the actual images.
  const ScrollSpec scrolls[4] = {
      {"OneStarScroll", "NormalTab", "Lv 1", &TradeManager::OneStarScroll, &TradeManager::Normal},
      {"TwoStarScroll", "RareTab", "Lv 2", &TradeManager::TwoStarScroll, &TradeManager::Rare},
      {"ThreeStarScroll", "SuperRareTab", "Lv 3", &TradeManager::ThreeStarScroll, &TradeManager::SuperRare},
      {"EpicScroll", "EpicTab", "Epic", &TradeManager::EpicScroll, &TradeManager::Epic}};
  for (int i = 0; i < 4; ++i) {
    const ScrollSpec& s = scrolls[i];
    // The index doubles as cardStar, so Lv 1 is 0 and Epic is 3. All four scrolls share the
    // templates and the player's throw and ground points.
    TradePlayerScroll* scroll = BuildScroll(w, canvas, s.name, i, playerCard, buttonTemplate, playerThrow, playerGround);
    tm->*s.field = &scroll->gameObject();
    // The scrolls occupy the same place on the canvas, so just the first starts visible.
    if (i > 0) scroll->gameObject().SetActive(false);
    // A copy for the handler: s refers into the local scrolls array and would dangle once this
    // function has returned.
    auto show = s.show;
    // The tabs start at 30, 230, 430 and 630 and are 180 wide, so the last ends at 810; on a
    // canvas 1080 wide the scam button begins at 830.
    ui_kit::MakeButton(w, canvas, s.tab, s.label, {0, 0}, {30 + 200.0f * static_cast<float>(i), 700}, {180, 95},
                       Palette::kSecondary, OnTable([show](TradeManager& t) { (t.*show)(); }));
  }
  engine::Button* scam = ui_kit::MakeButton(w, canvas, "ScamButton", "Scam (ad)", {1, 0}, {-30, 700}, {220, 95},
                                            {0.75f, 0.35f, 1, 1});
  auto* trading = scam->gameObject().AddComponent<TradingScam>();
  // Reads a field that the loop above fills, so this has to come after it; the scam is tied to the
  // Lv 1 scroll.
  trading->scroll = tm->OneStarScroll;
  scam->onClick.AddMember(trading, &TradingScam::CallGenerateScam);
  tm->scamBtn = &scam->gameObject();

  // The deal's panel carries the TradingEndingUI (the cards won; an interstitial on the way back);
  // the denial's panel goes back through the trade manager, its buttons wired for an interstitial.
  GameObject* rewardTemplate = nullptr;
  // The panels are built last, so they come after the controls among the canvas's children and are
  // drawn over them. They go to different owners: the deal's panel to the TradeManager, the
  // denial's to the UIManager.
  tm->EndingUI = BuildDealPanel(w, canvas, rewardTemplate);
  ui->tradeEndingUI = BuildDenialPanel(w, canvas);
}

}  // namespace game::content
