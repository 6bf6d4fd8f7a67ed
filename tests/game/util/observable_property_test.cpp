/*
 * Checks that setting an equal value raises nothing, and that a handler called for a real change
 * already reads the new value from the property.
 */
#include "game/util/observable_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ObservableProperty, AnnouncesOnlyRealChangesAfterStoringThem) {
  game::ObservableProperty<std::string> name("Aria");
  std::vector<std::string> seen;
  name.OnValueChanged.Add([&] { seen.push_back(name.Value()); });

  name.set_Value("Aria");
  EXPECT_TRUE(seen.empty()) << "the same value raises nothing";
  name.set_Value("Bella");
  name.set_Value("Bella");
  name.set_Value("Coco");

  EXPECT_EQ(seen, (std::vector<std::string>{"Bella", "Coco"}));
  EXPECT_EQ(name.Value(), "Coco");
}

}  // namespace
