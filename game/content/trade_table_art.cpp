/*
 * Assembles the props of the card table out of primitive meshes and hands back the objects or
 * Animators that the rest of the game drives. The builders share one pattern: a plain GameObject
 * holds the position, collider or Animator, and coloured mesh children hang under it at local
 * offsets. World positions are worked out from kTableTop, kTableCentreZ and kTableSize, so the
 * pieces keep their places relative to one another when those change. The two card prefabs run
 * CardBody each time they are built, while the arms share one animator controller and the buttons
 * another.
 */
#include "game/content/trade_table_art.h"

#include "engine/anim/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/stage_art.h"

namespace game::content::trade_art {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::World;

// Cards are a little larger than life so their pictures read from the player's seat.
constexpr Vector3 kCardSize{1.8f, 0.06f, 2.5f};

// Both the opponent's arm and the player's arm get this controller, so they answer to the same
// three bools. These names are the contract with whoever drives the arms: a renamed bool must be
// renamed in its transition below and at its callers.
engine::AnimatorControllerPtr ArmController() {
  // The lambda runs once, on the first call; later calls return the same shared controller. A
  // change made to it through one arm's pointer would therefore reach the other arm too.
  static const engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("TradeArm");
    c->AddBool("isNego").AddBool("isDeny").AddBool("isDeal");
    c->AddState("Idle", 2.0f, true, engine::AnimatorMotion::Hop(0.05f));
    c->AddState("Nego", 0.5f, true, engine::AnimatorMotion::Shake(0.25f, 6));
    c->AddState("Deny", 0.4f, true, engine::AnimatorMotion::Shake(0.4f, 10));
    c->AddState("Deal", 0.5f, true, engine::AnimatorMotion::Hop(0.6f));
    c->AddTransition("Idle", "Nego").When(engine::AnimatorCondition::If("isNego"));
    c->AddTransition("Idle", "Deny").When(engine::AnimatorCondition::If("isDeny"));
    c->AddTransition("Idle", "Deal").When(engine::AnimatorCondition::If("isDeal"));
    return c;
  }();
  return controller;
}

// Makes the part that ordinary and scam cards have in common. Collider and rigid body sit on the
// root, so physics moves the root and the meshes follow as children. The order of creation
// matters: the face must stay child 0 and the stock child 1, because the picture is put on by that
// position.
GameObject* CardBody(World& w, engine::Transform* parent, const char* name, Color back) {
  GameObject* card = w.CreateGameObject(name, parent);
  auto* box = card->AddComponent<engine::BoxCollider>();
  // The collider is the full stock, centred on the root, so its top is at y = 0.03. The face is
  // 0.01 thick and centred at 0.035, so it spans 0.03 to 0.04: it rests on the stock and sticks
  // out of the collider by its own thickness.
  box->set_size(kCardSize);
  auto* body = card->AddComponent<engine::Rigidbody>();
  body->set_mass(0.05f);
  body->set_angularDrag(0.5f);
  // Child 0: the face on top, with a material of its own for the picture.
  GameObject* face = AddMeshChild(w, *card, "Face", Mesh::Cube(), MakeMaterial("CardFace", Color::white(), false, false),
                                  {0, kCardSize.y * 0.5f + 0.005f, 0}, {kCardSize.x - 0.12f, 0.01f, kCardSize.z - 0.12f});
  // The returned material is not needed; the call is made for its effect, giving this face a
  // material that one card's picture can go on without changing the others.
  face->GetComponent<engine::MeshRenderer>()->material();
  // Child 1: the card stock, edged in the back colour.
  AddMeshChild(w, *card, "Back", Mesh::Cube(), MakeMaterial("CardBack", back), {}, kCardSize);
  return card;
}

}  // namespace

// Used by the opponent's and the player's buttons alike. Like the arm controller, it is built on
// first use and then shared.
engine::AnimatorControllerPtr ButtonController() {
  static const engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("TradeButton");
    c->AddBool("Push");
    c->AddState("Up", 1.0f, true);
    c->AddState("Pushed", 0.3f, false, engine::AnimatorMotion::Pulse(-0.3f));
    c->AddTransition("Up", "Pushed").When(engine::AnimatorCondition::If("Push"));
    // The way back needs Push to be false again, so whoever sets Push must also clear it, or the
    // button stays down and cannot show a second press.
    c->AddTransition("Pushed", "Up").When(engine::AnimatorCondition::IfNot("Push")).ExitTime(1.0f);
    return c;
  }();
  return controller;
}

GameObject* BuildTable(World& w) {
  GameObject* table = w.CreateGameObject("Table");
  // The slab is 1 thick and placed by its centre, so it goes half a unit down: centre at -25.5,
  // upper surface exactly at kTableTop, -25.
  table->transform().set_position({0, kTableTop - 0.5f, kTableCentreZ});
  table->AddComponent<engine::BoxCollider>()->set_size({kTableSize, 1, kTableSize});
  AddMeshChild(w, *table, "Wood", Mesh::Cube(), MakeMaterial("TableWood", {0.45f, 0.27f, 0.16f}), {},
               {kTableSize, 1, kTableSize});
  // The felt spans 0.49 to 0.51 in local height, so it shows 0.01 above the wood instead of
  // flickering in the same plane. The collider still ends at 0.5, which is where cards come to
  // rest.
  AddMeshChild(w, *table, "Felt", Mesh::Cube(), MakeMaterial("TableFelt", {0.12f, 0.45f, 0.3f}), {0, 0.5f, 0},
               {kTableSize - 0.8f, 0.02f, kTableSize - 0.8f});
  // The two halves of the table: the player's gold line, the opponent's violet one.
  AddMeshChild(w, *table, "PlayerHalf", Mesh::Cube(), MakeMaterial("PlayerLine", {1.0f, 0.8f, 0.3f}),
               {0, 0.52f, -0.1f}, {kTableSize - 1.2f, 0.02f, 0.08f});
  // Both lines span 0.51 to 0.53 in height, directly on top of the felt. Each is 0.08 wide and
  // centred 0.1 from the middle, which leaves a gap of 0.12 between them.
  AddMeshChild(w, *table, "OpponentHalf", Mesh::Cube(), MakeMaterial("OpponentLine", {0.6f, 0.3f, 0.85f}),
               {0, 0.52f, 0.1f}, {kTableSize - 1.2f, 0.02f, 0.08f});
  // With a table size of 12 the rims are centred at x = -5.8 and 5.8 and are 0.4 wide, so they run
  // from 5.6, where the felt ends, to the table's edge at 6.
  for (float x : {-1.0f, 1.0f}) {
    AddMeshChild(w, *table, x < 0 ? "RimLeft" : "RimRight", Mesh::Cube(), MakeMaterial("TableRim", {0.35f, 0.2f, 0.12f}),
                 {x * (kTableSize * 0.5f - 0.2f), 0.6f, 0}, {0.4f, 0.2f, kTableSize});
  }
  // The legs are centred at world height -29, halfway between the underside of the slab at -26 and
  // the top of the floor at -32. Moving the floor or changing the slab's thickness means adjusting
  // these numbers as well.
  for (float x : {-5.0f, 5.0f})
    for (float z : {-5.0f, 5.0f})
      AddMeshChild(w, *table, "Leg", Mesh::Cylinder(), MakeMaterial("TableLeg", {0.3f, 0.18f, 0.1f}),
                   {x, -3.5f, z}, {0.6f, 3.0f, 0.6f});
  return table;
}

void BuildFloor(World& w) {
  GameObject* floor = w.CreateGameObject("Floor");
  // The floor is 1 thick too, so a centre at -32.5 puts its surface at -32, 7 units below the
  // table top.
  floor->transform().set_position({0, kTableTop - 7.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->set_size({80, 1, 80});
  AddMeshChild(w, *floor, "Carpet", Mesh::Cube(), MakeMaterial("Carpet", {0.35f, 0.15f, 0.3f}), {}, {80, 1, 80});
}

// Nothing is built here; the lambda runs when the prefab is built. It captures the pointer and not
// the text, so name must outlive the prefab, as a string literal does.
engine::PrefabPtr MakeCardPrefab(const char* name) {
  return engine::MakePrefab(name, [name](World& w, engine::Transform* parent) {
    return CardBody(w, parent, name, {0.95f, 0.92f, 0.85f});
  });
}

engine::PrefabPtr MakeScamCardPrefab(const char* name) {
  return engine::MakePrefab(name, [name](World& w, engine::Transform* parent) {
    // The face and the physics match an ordinary card's; the gold stock is what differs from
    // above. The stamp is added after CardBody, so it becomes child 2 and leaves the face and
    // stock at their expected positions.
    GameObject* card = CardBody(w, parent, name, {1.0f, 0.85f, 0.3f});
    // Under the card, upside down: only a turned card shows it.
    GameObject* stamp = AddMeshChild(w, *card, "Stamp", Mesh::Cube(), MakeMaterial("ScamStamp", {0.85f, 0.1f, 0.15f}),
                                     {0, -kCardSize.y * 0.5f - 0.01f, 0}, {kCardSize.x - 0.2f, 0.01f, 0.8f});
    AddLabel(w, *stamp, "Text", "SCAM!", {0, -0.2f, 0}, 0.55f, Color::white())->transform().set_localEulerAngles({-90, 0, 180});
    return card;
  });
}

// Fills an Opponent with the handles that the game needs later; the body and head are decoration
// and are not returned.
Opponent BuildOpponent(World& w) {
  Opponent o{};
  o.root = w.CreateGameObject("Opponent");
  // The root stands at table height, z = 8.6, which is 1.6 beyond the far edge at 7. The figure
  // looks towards -z, so the eyes, arm and faces have negative z offsets.
  o.root->transform().set_position({0, kTableTop, kTableCentreZ + kTableSize * 0.5f + 1.6f});
  const auto skin = MakeMaterial("OpponentSkin", {0.95f, 0.78f, 0.68f});
  const auto suit = MakeMaterial("OpponentSuit", {0.35f, 0.18f, 0.5f});
  AddMeshChild(w, *o.root, "Body", Mesh::Capsule(), suit, {0, 0.6f, 0}, {3.2f, 2.4f, 1.8f});
  GameObject* head = AddMeshChild(w, *o.root, "Head", Mesh::Sphere(), skin, {0, 3.3f, 0}, {2.2f, 2.2f, 2.0f});
  const auto dark = MakeMaterial("OpponentEyes", {0.1f, 0.08f, 0.12f});
  AddMeshChild(w, *head, "EyeLeft", Mesh::Sphere(), dark, {-0.2f, 0.08f, -0.45f}, {0.14f, 0.14f, 0.08f});
  AddMeshChild(w, *head, "EyeRight", Mesh::Sphere(), dark, {0.2f, 0.08f, -0.45f}, {0.14f, 0.14f, 0.08f});
  AddMeshChild(w, *head, "Horn", Mesh::Capsule(), MakeMaterial("OpponentHorn", {0.9f, 0.2f, 0.3f}), {0.3f, 0.5f, 0},
               {0.12f, 0.3f, 0.12f}, {0, 0, -25});
  AddMeshChild(w, *head, "Halo", Mesh::Cylinder(), MakeMaterial("OpponentHalo", {1, 0.85f, 0.3f}), {-0.15f, 0.55f, 0},
               {0.5f, 0.02f, 0.5f}, {0, 0, 15});

  // The Animator goes on an empty parent, so one motion carries sleeve and hand together. The hand
  // ends up at z = 8.6 - 1.2 - 2.0 = 5.4, inside the table's far edge.
  GameObject* arm = w.CreateGameObject("EnemyArm", &o.root->transform());
  arm->transform().set_localPosition({-2.0f, 1.0f, -1.2f});
  AddMeshChild(w, *arm, "Sleeve", Mesh::Capsule(), suit, {0, 0, -0.8f}, {0.7f, 1.2f, 0.7f}, {90, 0, 0});
  AddMeshChild(w, *arm, "Hand", Mesh::Sphere(), skin, {0, 0, -2.0f}, {0.7f, 0.5f, 0.8f});
  o.arm = arm->AddComponent<engine::Animator>();
  o.arm->set_controller(ArmController());

  // The opponent's buttons on its edge of the table: deny red, negotiate yellow, deal green.
  static constexpr const char* kNames[3] = {"EnemyDeny", "EnemyNego", "EnemyDeal"};
  const Color colours[3] = {{0.9f, 0.2f, 0.2f}, {1.0f, 0.8f, 0.2f}, {0.25f, 0.8f, 0.35f}};
  // The index ties name, colour and place in o.buttons together, so the three lists must keep the
  // order Deny, Nego, Deal. The buttons stand at x = -3, 0 and 3, z = 6.1. They have no parent, so
  // moving the opponent's root does not move them.
  for (int i = 0; i < 3; ++i) {
    GameObject* button = w.CreateGameObject(kNames[i]);
    button->transform().set_position({-3.0f + 3.0f * static_cast<float>(i), kTableTop + 0.15f,
                                      kTableCentreZ + kTableSize * 0.5f - 0.9f});
    AddMeshChild(w, *button, "Cap", Mesh::Cylinder(), MakeMaterial(kNames[i], colours[i]), {}, {1.1f, 0.15f, 1.1f});
    o.buttons[static_cast<std::size_t>(i)] = button->AddComponent<engine::Animator>();
    o.buttons[static_cast<std::size_t>(i)]->set_controller(ButtonController());
  }

  // The faces pop up round its head: three angry ones on the left, three smiling on the right.
  GameObject* faces = w.CreateGameObject("Faces", &o.root->transform());
  faces->transform().set_localPosition({0, 1.6f, -1.6f});
  const auto angry = MakeMaterial("AngryFace", {0.95f, 0.25f, 0.2f}, false, false);
  const auto smile = MakeMaterial("SmileFace", {1.0f, 0.85f, 0.25f}, false, false);
  // Each step goes 0.8 further out and 1 higher, mirrored left and right: the third pair, i = 2,
  // sits at x = -4.1 and 4.1, 2 above the first.
  for (int i = 0; i < 3; ++i) {
    const float up = 1.0f * static_cast<float>(i);
    GameObject* a = AddMeshChild(w, *faces, "Angry" + std::to_string(i), Mesh::Sphere(), angry,
                                 {-2.5f - 0.8f * static_cast<float>(i), up, 0}, {1.4f, 1.4f, 0.3f});
    AddLabel(w, *a, "Text", i == 0 ? ">:(" : i == 1 ? "#!" : "GRR", {0, 0, -0.6f}, 0.26f, Color::white());
    // Faces start hidden and are shown later through the returned arrays.
    a->SetActive(false);
    o.angry[static_cast<std::size_t>(i)] = a;
    GameObject* s = AddMeshChild(w, *faces, "Smile" + std::to_string(i), Mesh::Sphere(), smile,
                                 {2.5f + 0.8f * static_cast<float>(i), up, 0}, {1.4f, 1.4f, 0.3f});
    AddLabel(w, *s, "Text", i == 0 ? ":)" : i == 1 ? ":D" : "<3", {0, 0, -0.6f}, 0.28f, {0.35f, 0.15f, 0.05f});
    s->SetActive(false);
    o.smile[static_cast<std::size_t>(i)] = s;
  }
  return o;
}

// Uses the same order and the same x positions as the opponent's buttons, so matching ones face
// each other across the table. At z = -4.45 they lie just inside the near edge at -5.
std::array<engine::Animator*, 3> BuildPlayerButtons(World& w) {
  static constexpr const char* kNames[3] = {"PlayerDenyButton", "PlayerNegoButton", "PlayerDealButton"};
  const Color colours[3] = {{0.9f, 0.2f, 0.2f}, {1.0f, 0.8f, 0.2f}, {0.25f, 0.8f, 0.35f}};
  std::array<engine::Animator*, 3> buttons{};
  for (int i = 0; i < 3; ++i) {
    GameObject* button = w.CreateGameObject(kNames[i]);
    button->transform().set_position({-3.0f + 3.0f * static_cast<float>(i), kTableTop + 0.15f,
                                      kTableCentreZ - kTableSize * 0.5f + 0.55f});
    AddMeshChild(w, *button, "Cap", Mesh::Cylinder(), MakeMaterial(kNames[i], colours[i]), {}, {0.85f, 0.12f, 0.85f});
    buttons[static_cast<std::size_t>(i)] = button->AddComponent<engine::Animator>();
    buttons[static_cast<std::size_t>(i)]->set_controller(ButtonController());
  }
  return buttons;
}

engine::Animator* BuildPlayerArm(World& w) {
  GameObject* arm = w.CreateGameObject("PlayerArm");
  // The arm starts at z = -5.4, just off the near edge, and its hand reaches 0.8 forward to -4.6,
  // over the table. Here forward is +z, the reverse of the opponent's arm.
  arm->transform().set_position({3.6f, kTableTop + 0.6f, kTableCentreZ - kTableSize * 0.5f - 0.4f});
  const auto sleeve = MakeMaterial("PlayerSleeve", {0.3f, 0.55f, 0.95f});
  AddMeshChild(w, *arm, "Sleeve", Mesh::Capsule(), sleeve, {0, 0, -0.6f}, {0.8f, 1.3f, 0.8f}, {90, 0, 0});
  AddMeshChild(w, *arm, "Hand", Mesh::Sphere(), MakeMaterial("PlayerSkin", {0.98f, 0.82f, 0.72f}), {0, 0, 0.8f},
               {0.8f, 0.55f, 0.9f});
  auto* animator = arm->AddComponent<engine::Animator>();
  animator->set_controller(ArmController());
  return animator;
}

}  // namespace game::content::trade_art
