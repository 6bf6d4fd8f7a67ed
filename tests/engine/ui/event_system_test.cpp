// Pointer input turned into clicks and drags: who gets hit, who gets told, and staying safe when
// handlers destroy things.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event_data.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

// Sends injected mouse and touch input through a real UI hierarchy and checks which handlers hear
// about it. Clicks are counted by listeners on buttons, while a probe component logs the order of
// press, drag and release calls. Input is injected or played through the fixture, frames are
// stepped so that the event system handles it, and then the counters and logs are compared. Later
// tests destroy objects from inside handlers and replace the event system itself.
void CountClicks(Button& b, int& counter) {
  // The listener holds a reference, so the counter has to outlive any click the button can still
  // receive.
  b.onClick.AddListener([&counter] { ++counter; });
}

// Records the drag events it receives, with their deltas.
struct DragProbe : Behaviour, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler,
                   IEndDragHandler {
  std::vector<std::string> events;
  std::vector<Vector2> deltas;
  // This and the pointer id are copied when a drag begins, so they mean something only after a
  // "begin" event.
  Vector2 pressPosition;
  int pointerId = 0;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnBeginDrag(PointerEventData& e) override {
    events.push_back("begin");
    pressPosition = e.pressPosition;
    pointerId = e.pointerId;
  }
  void OnDrag(PointerEventData& e) override {
    events.push_back("drag");
    // Stored per call and not summed, so a test can tell a frame's own movement from the distance
    // since the press.
    deltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

}  // namespace

TEST(EventSystem, AClickLandsOnTheTopmostInteractableButtonOnly) {
  UiFixture ui;
  int under = 0, over = 0, otherCanvas = 0;
  Button& a = ui.MakeButton("under", {0, 0}, {300, 300});
  Button& b = ui.MakeButton("over", {50, 0}, {300, 300});  // later in the hierarchy: drawn on top
  CountClicks(a, under);
  CountClicks(b, over);
  // A canvas made later but sorted below: its button is under both.
  GameObject* low = ui::CreateCanvas(ui.w.world(), "low");
  low->GetComponent<Canvas>()->sortingOrder = -1;
  CountClicks(ui.MakeButton("below", {0, 0}, {300, 300}, &low->transform()), otherCanvas);

  // The lower button spans x 390 to 690 and the upper one 440 to 740, so the lower one's centre at
  // 540 is covered by both.
  ui.w.Click(ui::ScreenCenterOf(*ui::RectOf(&a.gameObject())));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);

  b.set_interactable(false);
  ui.w.Click(ui::ScreenCenterOf(*ui::RectOf(&a.gameObject())));
  EXPECT_EQ(over, 1) << "a disabled button ignores the click";
  EXPECT_EQ(under, 0) << "but still covers what lies below it";

  b.GetComponent<Image>()->raycastTarget = false;
  ui.w.Click(ui::ScreenCenterOf(*ui::RectOf(&a.gameObject())));
  EXPECT_EQ(under, 1) << "a graphic that is no raycast target lets the pointer through";

  // Ten pixels in from the left edge gives x 400, short of 440 where the upper button begins. The
  // button on the low canvas lies here too, which makes the zero count below it meaningful.
  ui.w.Click({a.GetComponent<Image>()->rectTransform()->GetWorldCorners()[0].x + 10, ui.centre().y});
  EXPECT_EQ(under, 2) << "the part of the lower button that nothing covers";
  EXPECT_EQ(otherCanvas, 0);

  // The upper button's image already lets the pointer through, so with this one inactive the low
  // canvas is next in line.
  a.gameObject().SetActive(false);
  ui.w.Click(ui.centre());
  EXPECT_EQ(otherCanvas, 1) << "inactive objects are not hit";
}

TEST(EventSystem, AFadedOutLockedGroupGetsNothingAndPassThroughGroupsLetClicksBelow) {
  UiFixture ui;
  int behind = 0, inside = 0;
  Button& back = ui.MakeButton("back", {0, 0}, {400, 400});
  CountClicks(back, behind);
  Image& panel = ui.Picture("panel", {0, 0}, {800, 800});
  auto* group = panel.gameObject().AddComponent<CanvasGroup>();
  group->set_alpha(0);
  group->interactable = false;
  Button& claim = ui.MakeButton("claim", {0, 0}, {200, 200}, &panel.transform());
  // Without a fade the tint jumps straight to its target, so it can be compared exactly after the
  // click.
  claim.colors.fadeDuration = 0;
  CountClicks(claim, inside);

  // Alpha 0 does not take the panel out of hit testing; blocksRaycasts decides that. The button
  // inside is hit but locked, and the click is not handed on to the one behind.
  ui.w.Click(ui.centre());
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(behind, 0) << "the invisible panel still blocks raycasts";
  EXPECT_EQ(claim.currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(claim.GetComponent<Image>()->tintColor(), claim.colors.disabledColor);

  // The setting covers the group's children as well, so both the panel and the button inside it
  // stop catching the pointer.
  group->blocksRaycasts = false;
  ui.w.Click(ui.centre());
  EXPECT_EQ(behind, 1) << "a group that blocks no raycasts lets the click through to what is below";

  // The panel fades in and unlocks.
  group->set_alpha(1);
  group->interactable = true;
  group->blocksRaycasts = true;
  ui.w.Click(ui.centre());
  // The inner button works again and the one behind is covered once more, so its count stays at 1.
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(behind, 1);
}

TEST(EventSystem, DragsStartPastTheThresholdAndReportEachFramesDelta) {
  struct Case {
    int width, height;
    Vector2 move;  // over five frames
    int drags;
  };
  // The threshold is 10 reference pixels: 5 screen pixels on a half-size screen, which a move
  // of 6 pixels in steps of 1.2 crosses on its last step.
  const Case cases[] = {{1080, 1920, {100, 50}, 5}, {1080, 1920, {6, 0}, 0}, {540, 960, {6, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " moving " << c.move.x);
    UiFixture ui(c.width, c.height);
    // The handler sits on the parent of the picture that is hit.
    RectTransform& table = ui.Box("table", {0, 0}, {400, 400});
    auto* probe = table.gameObject().AddComponent<DragProbe>();
    ui.Picture("card", {0, 0}, {400, 400}, &table);

    const Vector2 from = ui.centre();
    // In the first case a step is (20, 10), about 22 pixels long, so the first one already passes
    // the threshold. All five frames report a drag, which means the frame that begins a drag also
    // delivers its first move.
    ui.w.Drag(from, from + c.move, 5);
    std::vector<std::string> expected{"down"};
    if (c.drags > 0) expected.push_back("begin");
    for (int i = 0; i < c.drags; ++i) expected.push_back("drag");
    // The release is reported before the end of the drag, and "up" arrives even when no drag ever
    // began.
    expected.push_back("up");
    if (c.drags > 0) expected.push_back("end");
    EXPECT_EQ(probe->events, expected);
    if (c.drags > 0) {
      // The position of the press itself, not the point where the threshold was crossed.
      EXPECT_EQ(probe->pressPosition, from);
    }
    for (Vector2 d : probe->deltas) {
      // On the half-size screen the single drag reports 1.2 pixels, not the 6 travelled since the
      // press: movement made before the threshold is not added to the first delta.
      EXPECT_NEAR(d.x, c.move.x / 5, 1e-3f);
      EXPECT_NEAR(d.y, c.move.y / 5, 1e-3f);
    }
  }
}

TEST(EventSystem, TouchesDriveItWhenTheyDoNotDriveTheMouse) {
  UiFixture ui;
  // With the simulation off, touches produce no mouse input, so the event system has to read them
  // directly.
  ui.w->input.simulateMouseWithTouches = false;
  int clicks = 0;
  CountClicks(ui.MakeButton("play", {0, 300}, {200, 200}), clicks);
  RectTransform& table = ui.Box("table", {0, -300}, {400, 400});
  auto* probe = table.gameObject().AddComponent<DragProbe>();
  ui.Picture("card", {0, 0}, {400, 400}, &table);
  Input& in = ui.w->input;

  // The touch begins and ends before any frame is stepped, so a tap that short must still count as
  // a click.
  in.InjectTouchBegan(3, {540, 1260});
  in.InjectTouchEnded(3, {540, 1260});
  ui.w.StepFrames(2);
  EXPECT_EQ(clicks, 1);

  // The same finger id is used again, so nothing of the finished tap may carry over. One frame per
  // phase gives one delta, and its 40 pixels are well past the threshold of 10.
  in.InjectTouchBegan(3, {540, 660});
  ui.w.StepFrame();
  in.InjectTouchMoved(3, {540, 700});
  ui.w.StepFrame();
  in.InjectTouchEnded(3, {540, 700});
  ui.w.StepFrame();
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  EXPECT_EQ(probe->pointerId, 3);
  EXPECT_EQ(probe->deltas, (std::vector<Vector2>{{0, 40}}));
}

TEST(EventSystem, DraggingAListFromItsButtonCancelsTheClick) {
  UiFixture ui;
  int clicks = 0;
  RectTransform& list = ui.Box("list", {0, 0}, {400, 400});
  auto* probe = list.gameObject().AddComponent<DragProbe>();
  Button& card = ui.MakeButton("card", {0, 0}, {200, 200}, &list);
  CountClicks(card, clicks);
  // Each step is 20 pixels up, so the drag begins on the first one. The button has no drag handler
  // of its own, and the search goes on to its parent.
  ui.w.Drag(ui.centre(), ui.centre() + Vector2{0, 60}, 3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->events.front(), "begin") << "the press went to the button, the drag to the list";
  EXPECT_FALSE(card.currentSelectionState() == Selectable::SelectionState::Pressed);
  // The cancelled click must not leave the button stuck: the next ordinary click counts.
  ui.w.Click(ui.centre());
  EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, HandlersThatDestroyTheirOwnButtonOrTheWholeScreenAreSafe) {
  UiFixture ui;
  int later = 0;
  Button& self = ui.MakeButton("self-destruct", {0, 0}, {200, 200});
  // A Ref turns false once its object is destroyed, so it can be tested after the button is gone,
  // when the plain reference no longer can.
  Ref<GameObject> selfRef = &self.gameObject();
  World& world = ui.w.world();
  self.onClick.AddListener([&world, &self] { world.Destroy(&self.gameObject()); });
  self.onClick.AddListener([&later] { ++later; });  // the dispatch still sees the list it began with
  ui.w.Click(ui.centre());
  EXPECT_FALSE(selfRef) << "gone after the frame";
  EXPECT_EQ(later, 1);

  Button& wipe = ui.MakeButton("wipe", {0, 0}, {200, 200});
  GameObject* canvas = ui.canvasObject;
  // This takes away the clicked button together with its ancestors while the click is still being
  // dispatched.
  wipe.onClick.AddListener([&world, canvas] { world.Destroy(canvas); });
  ui.w.Click(ui.centre());
  EXPECT_EQ(ui.w->FindObjectOfType<Canvas>(), nullptr);
  // The event system still holds the hovered and pressed objects by id: pointer traffic over
  // the empty screen must not reach them.
  ui.w.Drag(ui.centre(), ui.centre() + Vector2{50, 50}, 3);
  ui.w.Click(ui.centre());
  EXPECT_FALSE(ui.events->IsPointerOverGameObject());
}

TEST(EventSystem, KnowsWhetherThePointerIsOverTheUiAndKeepsOneCurrentInstance) {
  UiFixture ui;
  Image& bar = ui.Picture("bar", {0, -800}, {1080, 200});
  // The bar's centre is 800 below the middle, at y 160, so it spans 60 to 260 and the pointer is
  // inside it.
  ui.w->input.InjectPointerPosition({540, 160});
  ui.w.StepFrame();
  EXPECT_TRUE(ui.events->IsPointerOverGameObject());
  bar.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // No frame runs between the change and the question, so the answer has to take the group's
  // present setting into account.
  EXPECT_FALSE(ui.events->IsPointerOverGameObject());
  ui.w->input.InjectPointerPosition({540, 960});
  ui.w.StepFrame();
  EXPECT_FALSE(ui.events->IsPointerOverGameObject());

  // The first instance stays current and the second one logs a warning. It takes over once the
  // first has been destroyed and a frame has passed.
  EventSystem* second = ui.w->CreateGameObject("second")->AddComponent<EventSystem>();
  EXPECT_TRUE(ui.w.log().ContainsFragment("There are two event systems"));
  EXPECT_EQ(EventSystem::current(ui.w.world()), ui.events);
  ui.w->Destroy(&ui.events->gameObject());
  ui.w.StepFrame();
  EXPECT_EQ(EventSystem::current(ui.w.world()), second);
}
