// Slider value, range and visuals, and setting it with the pointer.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

// A 400 x 40 slider in the middle of the screen (x 340..740): background, fill area with a
// fill, handle area with a 20-wide handle, all stretched over the slider.
struct SliderRig {
  UiFixture ui;
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  std::vector<float> changes;

  SliderRig() {
    Image& background = ui.Picture("slider", {0, 0}, {400, 40});
    RectTransform& fillArea = ui.Box("fill area", {0, 0}, {0, 0}, &background.transform());
    fillArea.FillParent();
    fill = ui::RectOf(&ui.Picture("fill", {0, 0}, {0, 0}, &fillArea).gameObject());
    fill->FillParent();
    RectTransform& handleArea = ui.Box("handle area", {0, 0}, {0, 0}, &background.transform());
    handleArea.FillParent();
    handle = ui::RectOf(&ui.Picture("handle", {0, 0}, {20, 0}, &handleArea).gameObject());
    slider = background.gameObject().AddComponent<Slider>();
    slider->set_fillRect(fill);
    slider->set_handleRect(handle);
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

}  // namespace

TEST(Slider, ValueClampsAndDrivesNormalizedValueFillAndHandle) {
  SliderRig rig;
  Slider& s = *rig.slider;
  s.set_minValue(10);
  s.set_maxValue(20);
  EXPECT_EQ(s.value(), 10) << "the range pulls the value in";
  rig.changes.clear();

  s.set_value(15);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
  EXPECT_EQ(rig.fill->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(rig.fill->anchorMax(), (Vector2{0.5f, 1}));
  auto corners = rig.fill->GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, 340);
  EXPECT_FLOAT_EQ(corners[2].x, 540) << "the fill covers half the track";
  EXPECT_EQ(rig.handle->anchorMin(), (Vector2{0.5f, 0}));
  EXPECT_EQ(rig.handle->anchorMax(), (Vector2{0.5f, 1}));

  s.set_value(25);
  EXPECT_EQ(s.value(), 20);
  s.set_value(20);  // no change, no event
  s.SetValueWithoutNotify(12);
  s.set_normalizedValue(0.25f);
  EXPECT_EQ(rig.changes, (std::vector<float>{15, 20, 12.5f}));

  s.set_wholeNumbers(true);
  EXPECT_EQ(s.value(), 13) << "whole numbers round the value at once";
  s.set_value(13.6f);
  EXPECT_EQ(s.value(), 14);
  s.set_value(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.value(), 14);
  EXPECT_TRUE(rig.ui.w.log().ContainsFragment("NaN is not a value"));

  s.set_direction(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(rig.fill->anchorMin().x, 0.6f);
  EXPECT_EQ(rig.fill->anchorMax(), (Vector2{1, 1}));
}

TEST(Slider, PressingTheTrackJumpsAndDraggingTheHandleFollowsWithoutJumping) {
  SliderRig rig;
  Slider& s = *rig.slider;
  rig.ui.w.Click({440, 960});
  EXPECT_FLOAT_EQ(s.value(), 0.25f);

  // Taken 5 pixels right of the handle's centre (440) and moved 100 pixels: the value moves by
  // 100 / 400, the handle keeps its place under the finger.
  rig.ui.w.Drag({445, 960}, {545, 975}, 4);
  EXPECT_NEAR(s.value(), 0.5f, 1e-5f);
  EXPECT_EQ(rig.changes.size(), 1u + 4u);

  s.set_interactable(false);
  rig.ui.w.Drag({545, 960}, {700, 960}, 4);
  EXPECT_NEAR(s.value(), 0.5f, 1e-5f) << "a locked slider ignores the pointer";
}
