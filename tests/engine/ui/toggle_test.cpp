// Toggles flip on click and show their checkmark only while on.
#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

TEST(Toggle, AClickFlipsItAndTheCheckmarkFollows) {
  UiFixture ui;
  Image& box = ui.Picture("sound", {0, 0}, {100, 100});
  Image& check = ui.Picture("check", {0, 0}, {60, 60}, &box.transform());
  // The checkmark lies over the box's centre, where the clicks land. It is no raycast target, so
  // the pointer hits the box behind it.
  check.raycastTarget = false;
  auto* toggle = box.gameObject().AddComponent<Toggle>();
  toggle->set_graphic(&check);
  std::vector<bool> values;
  toggle->onValueChanged.AddListener([&values](bool on) { values.push_back(on); });

  ui.w.Click(ui.centre());
  // A new toggle starts on, so the first click turns it off.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(check.drawColor().a, 0);
  // Turned on silently: the graphic follows but no event is recorded, so both recorded values are
  // false.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(check.drawColor().a, 1);
  ui.w.Click(ui.centre());
  EXPECT_EQ(values, (std::vector<bool>{false, false}));
}
