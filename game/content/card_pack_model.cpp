#include "game/content/card_pack_model.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/cards/pack_card_look.h"
#include "game/content/stage_art.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::World;

// Inside the box, small: where every card waits until its flag raises it.
constexpr Vector3 kHiddenCard{0, 0.1f, 0};
constexpr float kHiddenScale = 0.05f;

// The static local makes every pack share one controller, built on the first call. Idle loops
// until "Open" is set, Opening plays once to its end (exit time 1.0) and hands over to Opened.
// "Appear2" and "Appear3" drive no transition; they are declared so that CardPackReveal can read
// them from the animator.
engine::AnimatorControllerPtr PackController() {
  static const engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("CardPack");
    c->AddBool("Open").AddBool("Appear2").AddBool("Appear3");
    c->AddState("Idle", 1.6f, true, engine::AnimatorMotion::Hop(0.08f));
    c->AddState("Opening", 0.8f, false, engine::AnimatorMotion::Shake(0.08f, 14));
    c->AddState("Opened", 1.0f, true);
    c->AddTransition("Idle", "Opening").When(engine::AnimatorCondition::If("Open"));
    c->AddTransition("Opening", "Opened").ExitTime(1.0f);
    return c;
  }();
  return controller;
}

GameObject* BuildSlot(World& w, GameObject& slots, int index) {
  GameObject* slot = w.CreateGameObject("Slot" + std::to_string(index + 1), &slots.transform());
  slot->transform().set_localPosition(kHiddenCard);
  slot->transform().set_localScale({kHiddenScale, kHiddenScale, kHiddenScale});
  // Child 0: the card; its own material takes the drawn picture.
  GameObject* card = AddMeshChild(w, *slot, "Card", Mesh::Cube(), MakeMaterial("PackCard", Color::white(), false, false),
                                  {}, {1.0f, 1.5f, 0.03f});
  card->GetComponent<engine::MeshRenderer>()->material();
  // Children 1 to 5: the card's back, glow and sparkles.
  AddMeshChild(w, *slot, "Back", Mesh::Cube(), MakeMaterial("CardBack", {0.35f, 0.2f, 0.6f}), {0, 0, 0.03f},
               {1.04f, 1.54f, 0.02f});
  GameObject* glow = AddMeshChild(w, *slot, "Glow", Mesh::Sphere(),
                                  MakeMaterial("CardGlow", {1, 0.95f, 0.7f, 0.25f}, true, false), {0, 0, 0.1f},
                                  {1.8f, 2.2f, 0.05f});
  const auto sparkle = [&](const char* name, Vector3 at) {
    return AddMeshChild(w, *slot, name, Mesh::Cube(), MakeMaterial("Sparkle", {1, 1, 0.8f}, false, false), at,
                        {0.1f, 0.1f, 0.1f}, {45, 0, 45});
  };
  GameObject* sparkleL = sparkle("SparkleL", {-0.62f, 0.8f, -0.05f});
  GameObject* sparkleR = sparkle("SparkleR", {0.62f, -0.8f, -0.05f});
  w.CreateGameObject("Anchor", &slot->transform());
  // Child 6: the gold frame of evolved cards.
  GameObject* frame = w.CreateGameObject("Frame", &slot->transform());
  const auto gold = MakeMaterial("CardFrameGold", {1, 0.82f, 0.3f});
  AddMeshChild(w, *frame, "Top", Mesh::Cube(), gold, {0, 0.78f, -0.02f}, {1.1f, 0.08f, 0.05f});
  AddMeshChild(w, *frame, "Bottom", Mesh::Cube(), gold, {0, -0.78f, -0.02f}, {1.1f, 0.08f, 0.05f});
  AddMeshChild(w, *frame, "Left", Mesh::Cube(), gold, {-0.53f, 0, -0.02f}, {0.08f, 1.6f, 0.05f});
  AddMeshChild(w, *frame, "Right", Mesh::Cube(), gold, {0.53f, 0, -0.02f}, {0.08f, 1.6f, 0.05f});
  // After the frame: the top level's two extra sparkles and the badge of a card not owned before,
  // a red tag across the card's top edge (inside the card's width, so the outer cards keep theirs
  // on the screen).
  GameObject* sparkleT = sparkle("SparkleT", {0.66f, 0.35f, -0.05f});
  GameObject* sparkleB = sparkle("SparkleB", {-0.66f, -0.35f, -0.05f});
  GameObject* badge = w.CreateGameObject("NewBadge", &slot->transform());
  badge->transform().set_localPosition({0.12f, 0.74f, -0.09f});
  badge->transform().set_localEulerAngles({0, 0, -8});
  AddMeshChild(w, *badge, "Tag", Mesh::Cube(), MakeMaterial("NewBadgeTag", {0.95f, 0.15f, 0.25f}, false, false), {},
               {0.62f, 0.26f, 0.02f});
  AddMeshChild(w, *badge, "Edge", Mesh::Cube(), MakeMaterial("NewBadgeEdge", {1, 1, 1}, false, false),
               {0, 0, 0.012f}, {0.68f, 0.32f, 0.01f});
  AddLabel(w, *badge, "Text", "NEW!", {0, 0, -0.02f}, 0.2f, Color::white());
  badge->SetActive(false);

  auto* look = slot->AddComponent<PackCardLook>();
  look->glow = glow;
  look->sparkles = {sparkleL, sparkleR, sparkleT, sparkleB};
  look->newBadge = badge;
  return slot;
}

GameObject* BuildPack(World& w, engine::Transform* parent) {
  GameObject* root = w.CreateGameObject("CardPack", parent);
  root->AddComponent<engine::Animator>()->set_controller(PackController());
  // Children 0 to 2: the box, its lid and the ribbon.
  AddMeshChild(w, *root, "Box", Mesh::Cube(), MakeMaterial("PackBox", {0.5f, 0.25f, 0.85f}), {0, 0, 0},
               {2.2f, 1.5f, 0.6f});
  GameObject* lid = AddMeshChild(w, *root, "Lid", Mesh::Cube(), MakeMaterial("PackLid", {0.6f, 0.35f, 0.95f}),
                                 {0, 0.85f, 0}, {2.3f, 0.3f, 0.7f});
  // A child of the lid, so it flies off with it. Its numbers are scaled by the lid: 0.9 up becomes
  // 0.9 * 0.3 = 0.27.
  AddMeshChild(w, *lid, "Bow", Mesh::Sphere(), MakeMaterial("PackBow", {1, 0.82f, 0.3f}), {0, 0.9f, 0},
               {0.25f, 0.9f, 0.5f});
  AddMeshChild(w, *root, "Ribbon", Mesh::Cube(), MakeMaterial("PackRibbon", {1, 0.82f, 0.3f}), {0, 0, -0.31f},
               {0.3f, 1.52f, 0.02f});
  // Child 3: the card slots (children 2, 3 and 4), after a light and a ray of their own.
  GameObject* slots = w.CreateGameObject("Cards", &root->transform());
  AddMeshChild(w, *slots, "Light", Mesh::Sphere(), MakeMaterial("PackLight", {1, 0.95f, 0.6f, 0.3f}, true, false),
               {0, 1.2f, 0.2f}, {3.0f, 2.0f, 0.05f})
      ->SetActive(false);
  // Empty as well; it keeps index 1 taken so that the slots start at child 2.
  w.CreateGameObject("Rays", &slots->transform());
  for (int i = 0; i < 3; ++i) BuildSlot(w, *slots, i);
  root->AddComponent<CardPackReveal>();
  return root;
}

}  // namespace

engine::PrefabPtr MakeCardPackPrefab() { return engine::MakePrefab("CardPack", BuildPack); }

// `slot` counts from 0, and the 2 skips the light and the rays: slot 0 is child 2. A slot that
// does not exist is ignored. Move, growth and one full turn run together for 0.7 seconds, so the
// card ends facing as it began.
void CardPackReveal::Raise(int slot, float x) {
  engine::Transform& slots = *transform().GetChild(3);
  if (slot + 2 >= slots.childCount()) return;
  engine::Transform& card = *slots.GetChild(slot + 2);
  engine::tween::DOLocalMove(card, {x, 1.9f, -0.6f}, 0.7f).SetEase(engine::Ease::OutBack);
  engine::tween::DOScale(card, 1.0f, 0.7f).SetEase(engine::Ease::OutBack);
  engine::tween::DOLocalRotate(card, {0, 360, 0}, 0.7f, engine::RotateMode::FullTurns);
}

// The highest flag set decides how many cards are wanted, so "Appear3" alone starts all three in
// one call. shown_ only grows: each card is raised once, and clearing a flag does not take a card
// back.
void CardPackReveal::Update() {
  auto* anim = GetComponent<engine::Animator>();
  if (!anim || transform().childCount() < 4) return;
  const int wanted = anim->GetBool("Appear3") ? 3 : anim->GetBool("Appear2") ? 2 : anim->GetBool("Open") ? 1 : 0;
  while (shown_ < wanted) {
    if (shown_ == 0) {
      // The lid flies off, out of the picture, and is put away there: a lid left hanging over
      // the cards would look stuck. The light comes on.
      engine::Transform& lid = *transform().GetChild(1);
      // The callback runs 0.8 seconds later, when the pack may be gone, so it holds a Ref and
      // checks it.
      engine::Ref<engine::GameObject> lidRef = &lid.gameObject();
      engine::tween::DOLocalMove(lid, {4.5f, 7.0f, 1.5f}, 0.8f)
          .SetEase(engine::Ease::InQuad)
          .OnComplete([lidRef] {
            if (engine::GameObject* go = lidRef.get()) go->SetActive(false);
          });
      engine::tween::DOLocalRotate(lid, {0, 0, -110}, 0.8f);
      transform().GetChild(3)->GetChild(0)->gameObject().SetActive(true);
    }
    // Each new card rises to the middle; the ones before it step aside.
    static constexpr float kRow[3][3] = {{0, 0, 0}, {-1.2f, 0, 0}, {-1.2f, 1.2f, 0}};
    // The row is picked by the number of cards already up. With shown_ at 2, cards 0 and 1 go to
    // -1.2 and 1.2, leaving 0 free for the third; with shown_ at 0 the loop does nothing.
    for (int i = 0; i < shown_; ++i) {
      engine::Transform& card = *transform().GetChild(3)->GetChild(i + 2);
      engine::tween::DOLocalMoveX(card, kRow[shown_][i], 0.5f);
    }
    Raise(shown_, 0);
    ++shown_;
  }
}

}  // namespace game::content
