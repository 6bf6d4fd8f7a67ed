// The bot's buttons by name: always the object the world's own search would give, across panels
// shown and hidden, panels closed and made, sibling moves and scene loads; never a dead one.
#include <gtest/gtest.h>

#include "game/bot/screen_buttons.h"
#include "tests/support/headless_world.h"

namespace {

using engine::GameObject;
using engine::World;

GameObject* Panel(World& w, const char* name, bool shown) {
  GameObject* panel = w.CreateGameObject(name);
  w.CreateGameObject("Claim", &panel->transform());
  panel->SetActive(shown);
  return panel;
}

// The panel holding the button found, or null.
engine::Transform* PanelOf(GameObject* button) { return button ? button->transform().parent() : nullptr; }

TEST(ScreenButtons, GivesWhatTheWorldsSearchGivesAsPanelsComeAndGo) {
  testing_support::HeadlessWorld w;
  game::ScreenButtons buttons;
  GameObject* ending = Panel(w.world(), "Ending", true);
  GameObject* pack = Panel(w.world(), "Pack", false);
  w.StepFrame();
  EXPECT_EQ(buttons.Find(w.world(), "Claim"), w->Find("Claim"));
  EXPECT_EQ(PanelOf(buttons.Find(w.world(), "Claim")), &ending->transform());
  EXPECT_EQ(buttons.Find(w.world(), "Missing"), nullptr);

  // Shown and hidden panels: read from the index, no new walk.
  const int walks = buttons.walks();
  ending->SetActive(false);
  pack->SetActive(true);
  EXPECT_EQ(PanelOf(buttons.Find(w.world(), "Claim")), &pack->transform());
  pack->SetActive(false);
  EXPECT_EQ(buttons.Find(w.world(), "Claim"), nullptr);
  EXPECT_EQ(buttons.walks(), walks);

  // Both shown, then their order swapped: the world's order decides.
  ending->SetActive(true);
  pack->SetActive(true);
  EXPECT_EQ(buttons.Find(w.world(), "Claim"), w->Find("Claim"));
  pack->transform().SetAsFirstSibling();
  EXPECT_EQ(buttons.Find(w.world(), "Claim"), w->Find("Claim"));
  EXPECT_EQ(PanelOf(buttons.Find(w.world(), "Claim")), &pack->transform());

  // A panel closed for good and another made in its place in the same frame, so the world has
  // as many objects as before: the dead button is noticed and the new one pressed.
  const std::size_t objects = w->objectCount();
  w->Destroy(pack);
  GameObject* next = Panel(w.world(), "Next", true);
  w.StepFrame();
  ASSERT_EQ(w->objectCount(), objects);
  ending->SetActive(false);
  EXPECT_EQ(PanelOf(buttons.Find(w.world(), "Claim")), &next->transform());
  w->Destroy(next);
  EXPECT_EQ(buttons.Find(w.world(), "Claim"), nullptr) << "a dying button is never given";
  // A name asked for before it existed is found once it does.
  GameObject* later = w->CreateGameObject("Missing");
  EXPECT_EQ(buttons.Find(w.world(), "Missing"), later);
}

TEST(ScreenButtons, ANewSceneHasNewButtons) {
  testing_support::HeadlessWorld w;
  for (int i = 0; i < 2; ++i)
    w->sceneManager.Register({i == 0 ? "First" : "Second", i, [](World& world) { Panel(world, "Screen", true); }, nullptr});
  game::ScreenButtons buttons;
  w->sceneManager.LoadScene("First");
  w.StepFrame();
  const engine::Ref<GameObject> first = buttons.Find(w.world(), "Claim");
  ASSERT_TRUE(first);
  w->sceneManager.LoadScene("Second");
  w.StepFrame();
  EXPECT_FALSE(first) << "the first scene's button went with it";
  GameObject* second = buttons.Find(w.world(), "Claim");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, w->Find("Claim"));
}

}  // namespace
