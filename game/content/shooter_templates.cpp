/*
 * Builds the shooter stage's track objects in code and registers them by name in a world's
 * resources. One kit of materials and meshes is made per registration and shared by the templates,
 * whose builder functions put together an object tree under the parent they are given. The shot is
 * made first and stored in the kit, because the gun pickups hand it on to the guns they give.
 * Builders other than the shot's hold the kit by shared pointer, which keeps it alive after
 * registration returns. What an object does in a run comes from the components and field values
 * set here.
 */
#include "game/content/shooter_templates.h"

#include <fmt/format.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/enemy_health_label.h"
#include "game/content/relative_destination.h"
#include "game/content/stage_art.h"
#include "game/running/coin_object.h"
#include "game/running/enemy.h"
#include "game/running/enemy_trigger.h"
#include "game/running/obstacle.h"
#include "game/running/projectile.h"
#include "game/running/projectile_item.h"
#include "game/running/track_object.h"
#include "game/running/track_object_health.h"
#include "game/running/upgrade_gate.h"
#include "game/util/floating_and_rotation_tweener.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::PrefabPtr;
using engine::Vector3;
using engine::World;

// The frame mesh, the trigger and the coloured face are sized from these two values, so a gate
// keeps its look and its touch area in step when they change.
constexpr float kGateWidth = 1.9f;
constexpr float kGateHeight = 3.0f;

// Materials and meshes shared by every clone.
struct ShooterKit {
  // In this kit the colours with an alpha below 1 are made with the first flag true, and the
  // opaque ones with false or the default. A new see-through material needs both the alpha and the
  // flag.
  MaterialPtr bolt = MakeMaterial("Bolt", {1.0f, 0.97f, 0.7f}, false, false);
  MaterialPtr boltGlow = MakeMaterial("BoltGlow", {1.0f, 0.55f, 0.1f, 0.55f}, true, false);
  MaterialPtr coin = MakeMaterial("Coin", {1.0f, 0.8f, 0.2f});
  MaterialPtr gun = MakeMaterial("Gun", {0.25f, 0.85f, 0.95f});
  MaterialPtr gunDark = MakeMaterial("GunDark", {0.15f, 0.3f, 0.45f});
  MaterialPtr gateFrame = MakeMaterial("UpgradeFrame", {0.92f, 0.92f, 0.98f});
  MaterialPtr good = MakeMaterial("UpgradeGood", {0.2f, 0.85f, 0.45f, 0.55f}, true, false);
  MaterialPtr bad = MakeMaterial("UpgradeBad", {0.95f, 0.2f, 0.25f, 0.55f}, true, false);
  MaterialPtr steel = MakeMaterial("Steel", {0.62f, 0.64f, 0.7f});
  MaterialPtr danger = MakeMaterial("Danger", {0.9f, 0.15f, 0.2f});
  MaterialPtr enemy = MakeMaterial("EnemySkin", {0.42f, 0.16f, 0.55f});
  MaterialPtr horn = MakeMaterial("EnemyHorn", {0.95f, 0.3f, 0.25f});
  MaterialPtr eye = MakeMaterial("EnemyEye", {1, 1, 0.85f}, false, false);
  MaterialPtr warning = MakeMaterial("AmbushLine", {0.95f, 0.25f, 0.3f, 0.45f}, true, false);
  MaterialPtr barrier = MakeMaterial("Barrier", {1.0f, 0.55f, 0.15f});
  MaterialPtr stripe = MakeMaterial("BarrierStripe", {0.98f, 0.98f, 0.98f});
  MaterialPtr crystal = MakeMaterial("CrystalMoney", {1.0f, 0.85f, 0.3f, 0.85f}, true, true);
  MaterialPtr rateCrystal = MakeMaterial("CrystalRate", {0.4f, 0.95f, 1.0f, 0.85f}, true, true);
  MaterialPtr wood = MakeMaterial("Crate", {0.7f, 0.48f, 0.25f});
  MaterialPtr finish = MakeMaterial("ShooterFinish", {1.0f, 0.8f, 0.3f});
  MeshPtr cube = Mesh::Cube();
  MeshPtr sphere = Mesh::Sphere();
  MeshPtr cylinder = Mesh::Cylinder();
  MeshPtr capsule = Mesh::Capsule();
  MeshPtr frame = BuildGateFrameMesh("UpgradeFrame", kGateWidth, kGateHeight);
  MeshPtr finishArch = BuildGateFrameMesh("ShooterFinishArch", 6.4f, 4.2f);
  // Null until RegisterShooterTemplates fills it; the gun item and the gun cart read it when their
  // builders run.
  PrefabPtr shot;
};

// A kinematic body is not pushed by forces or contacts, so the object stays on the path its own
// components give it.
void AddKinematicBody(GameObject& go) {
  auto* body = go.AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  body->set_useGravity(false);
}

// The shot: a glowing bolt along its forward axis. Its trigger is shorter than the 0.6 a shot
// flies in a step at 30 a second, so one gun's shots, one a frame at most, never touch each other;
// every object it can hit is thicker than the 0.1 left between two steps.
PrefabPtr ShotPrefab(const ShooterKit& kit) {
  // The kit holds this template: the builder keeps only its look, not the kit.
  return engine::MakePrefab(kShotTemplateName, [mesh = kit.capsule, core = kit.bolt, glow = kit.boltGlow](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(kShotTemplateName, parent);
    AddTriggerBox(*root, {}, {0.3f, 0.3f, 0.5f});
    AddKinematicBody(*root);
    // The turn of 90 degrees about x lays the capsule's long y axis along the shot's forward z
    // axis, for the core and for the wider glow around it.
    AddMeshChild(w, *root, "Core", mesh, core, {}, {0.16f, 0.5f, 0.16f}, {90, 0, 0});
    AddMeshChild(w, *root, "Glow", mesh, glow, {}, {0.32f, 0.62f, 0.32f}, {90, 0, 0});
    root->AddComponent<Projectile>();
    return root;
  });
}

// --- pickups -------------------------------------------------------------------------------------

GameObject* BuildCoin(World& w, engine::Transform* parent, const ShooterKit& kit, Vector3 localPosition) {
  // The trigger sits on the root and the tweener on a child, so the floating and turning move the
  // disc while the area that collects the coin stays still. The box reaches from 0.1 to 1.9 above
  // the road.
  GameObject* root = w.CreateGameObject("Coin", parent);
  root->transform().set_localPosition(localPosition);
  AddTriggerBox(*root, {0, 1.0f, 0}, {1.0f, 1.8f, 1.0f});
  GameObject* spinner = w.CreateGameObject("Spinner", &root->transform());
  spinner->transform().set_localPosition({0, 1.0f, 0});
  AddMeshChild(w, *spinner, "Disc", kit.cylinder, kit.coin, {}, {0.7f, 0.06f, 0.7f}, {90, 0, 0});
  spinner->AddComponent<FloatingAndRotationTweener>()->floatingPower = 0.2f;
  root->AddComponent<CoinObject>();
  return root;
}

PrefabPtr CoinPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("Coin", [kit](World& w, engine::Transform* parent) { return BuildCoin(w, parent, *kit, {}); });
}

// Five coins down the lane, two units apart.
PrefabPtr CoinRowPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("CoinRow", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("CoinRow", parent);
    // Gives z offsets of -4, -2, 0, 2 and 4, so the row is centred on the place where the track
    // puts it and takes up 4 units on either side. The coins are separate objects, collected one
    // by one.
    for (int i = -2; i <= 2; ++i) BuildCoin(w, &root->transform(), *kit, {0, 0, 2.0f * static_cast<float>(i)});
    return root;
  });
}

// A floating blaster: one more gun, firing a little higher than the first.
PrefabPtr GunItemPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("GunItem", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("GunItem", parent);
    AddTriggerBox(*root, {0, 1.0f, 0}, {1.2f, 2.0f, 1.2f});
    GameObject* look = w.CreateGameObject("Look", &root->transform());
    look->transform().set_localPosition({0, 1.1f, 0});
    AddMeshChild(w, *look, "Body", kit->cube, kit->gun, {}, {0.35f, 0.35f, 0.7f});
    AddMeshChild(w, *look, "Barrel", kit->cylinder, kit->gunDark, {0, 0.05f, 0.5f}, {0.14f, 0.3f, 0.14f}, {90, 0, 0});
    AddMeshChild(w, *look, "Grip", kit->cube, kit->gunDark, {0, -0.3f, -0.15f}, {0.18f, 0.35f, 0.2f}, {-15, 0, 0});
    // The tweener moves the look alone; the trigger and the label belong to the root and stay in
    // place.
    look->AddComponent<FloatingAndRotationTweener>()->floatingPower = 0.25f;
    AddLabel(w, *root, "Label", "+GUN", {0, 2.3f, 0}, 0.45f, {0.3f, 0.95f, 1.0f});
    auto* item = root->AddComponent<ProjectileItem>();
    // These values describe the gun the runner receives, not the pickup. At a period of 0.6 s and
    // a speed of 30, two shots in a row from this gun are 18 units apart.
    item->projectileOriginal = kit->shot;
    item->period = 0.6f;
    item->offset = {0, 1.1f, 0};
    item->damage = 1;
    item->projectileSpeed = 30;
    return root;
  });
}

// --- upgrade gates -------------------------------------------------------------------------------

const char* Caption(Upgrade upgrade) {
  // Both money kinds share one caption, so the player tells a percentage from a fixed amount by
  // the value text and not by this word. The return after the switch covers a value outside the
  // listed kinds.
  switch (upgrade) {
    case Upgrade::FireRate: return "FIRE RATE";
    case Upgrade::Damage: return "DAMAGE";
    case Upgrade::MoneyPercent:
    case Upgrade::MoneyInteger: return "MONEY";
  }
  return "";
}

PrefabPtr UpgradeGatePrefab(std::shared_ptr<ShooterKit> kit, Upgrade upgrade, const char* kind, int value,
                            int increment) {
  // The track data finds the gate by this name, and ShooterTemplateNames builds it again with the
  // same format, so the two must change together. Kind "FireRate" with value -20 gives
  // "Upgrade_FireRate_-20". The kind goes into the name alone; what the gate does is set by the
  // upgrade argument.
  std::string name = fmt::format("Upgrade_{}_{}", kind, value);
  return engine::MakePrefab(name, [kit, upgrade, value, increment, name](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(name, parent);
    AddTriggerBox(*root, {0, kGateHeight * 0.5f, 0}, {kGateWidth, kGateHeight, 0.5f});
    AddMeshChild(w, *root, "Frame", kit->frame, kit->gateFrame, {});
    // Scaled to 1.75 by 2.8 and centred at 1.41, the face spans heights 0.01 to 2.81: just clear
    // of the road and inside the 3.0 high frame. It starts with the good material even for a bad
    // value; the gate is given its renderer and both materials below.
    GameObject* face = AddMeshChild(w, *root, "Face", kit->cube, kit->good, {0, kGateHeight * 0.47f, 0},
                                    {kGateWidth - 0.15f, kGateHeight - 0.2f, 0.04f});
    // The texts stand 0.1 toward -z, the side the runner comes from. The face is 0.04 thick, so
    // they are clear of its surface and not hidden in it.
    AddLabel(w, *root, "Caption", Caption(upgrade), {0, kGateHeight - 0.45f, -0.1f}, 0.3f, Color::white());
    engine::TextMesh* text = AddLabel(w, *root, "Value", "", {0, kGateHeight * 0.42f, -0.1f}, 0.75f, Color::white());
    auto* gate = root->AddComponent<UpgradeGate>();
    gate->upgrade = upgrade;
    gate->defaultValue = value;
    gate->valueIncrement = increment;
    gate->text = text;
    gate->goodMaterial = kit->good;
    gate->badMaterial = kit->bad;
    gate->gateQuad = face->GetComponent<engine::MeshRenderer>();
    return root;
  });
}

// --- hazards -------------------------------------------------------------------------------------

// A saw blade on a post, spinning about the road's heading; touching it costs 5.
PrefabPtr SawPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("Saw", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("Saw", parent);
    AddMeshChild(w, *root, "Post", kit->cylinder, kit->steel, {0, 0.35f, 0.1f}, {0.18f, 0.35f, 0.18f});
    // The blade is an object of its own with the trigger and the Obstacle on it, so the post
    // neither turns with it nor costs anything to touch. The trigger covers heights 0.35 to 1.75.
    GameObject* blade = w.CreateGameObject("Blade", &root->transform());
    blade->transform().set_localPosition({0, 1.05f, 0});
    AddTriggerBox(*blade, {}, {1.4f, 1.4f, 0.3f});
    AddMeshChild(w, *blade, "Disc", kit->cylinder, kit->steel, {}, {1.2f, 0.04f, 1.2f}, {90, 0, 0});
    AddMeshChild(w, *blade, "Hub", kit->cylinder, kit->danger, {0, 0, -0.03f}, {0.35f, 0.05f, 0.35f}, {90, 0, 0});
    for (int i = 0; i < 6; ++i) {
      const float a = 60.0f * static_cast<float>(i);
      // Turns the tooth's offset around the hub: i = 1 gives 60 degrees and puts the tooth at
      // about (-0.57, 0.33). The extra 45 degrees in its own rotation point a corner of the cube
      // outward instead of a flat side.
      const engine::Quaternion q = engine::Quaternion::Euler(0, 0, a);
      AddMeshChild(w, *blade, "Tooth", kit->cube, kit->danger, q * Vector3{0, 0.66f, 0}, {0.2f, 0.2f, 0.06f},
                   {0, 0, a + 45});
    }
    blade->AddComponent<Obstacle>()->moneyDecrement = 5;
    return root;
  });
}

// A red line across the road, and `ahead` units further the enemy it wakes: the runner passing
// the line sends the enemy running at it. Shots count its health down (shown over its head).
PrefabPtr AmbushPrefab(std::shared_ptr<ShooterKit> kit, std::string name, int health, int decrement, float speed,
                       float scale) {
  return engine::MakePrefab(name, [kit, name, health, decrement, speed, scale](World& w, engine::Transform* parent) {
    // The distance lies between the line and the enemy inside one template, so the track places
    // the line and the enemy follows from it. The enemy's spot, 14 units on, has to be free of
    // other objects.
    constexpr float ahead = 14.0f;
    GameObject* root = w.CreateGameObject(name, parent);
    GameObject* line = w.CreateGameObject("Trigger", &root->transform());
    // A little wider than the 6.0 of the drawn line and 3 high, so the runner cannot pass beside
    // the line on the road without touching the trigger.
    AddTriggerBox(*line, {0, 1.5f, 0}, {6.5f, 3.0f, 0.4f});
    AddMeshChild(w, *line, "Line", kit->cube, kit->warning, {0, 0.02f, 0}, {6.0f, 0.03f, 0.35f});

    GameObject* body = w.CreateGameObject("Enemy", &root->transform());
    body->transform().set_localPosition({0, 0, ahead});
    // Facing the runner until it chases, then facing it anyway.
    body->transform().set_localRotation(engine::Quaternion::Euler(0, 180, 0));
    // The scale is applied to the trigger here and to the look below, not to the body itself, so
    // the two must be kept in step. With 1.3 the box is 1.69 by 2.86 by 1.3 and its centre is at
    // 1.43, which leaves its bottom at road height.
    AddTriggerBox(*body, {0, 1.1f * scale, 0}, Vector3{1.3f, 2.2f, 1.0f} * scale);
    GameObject* look = w.CreateGameObject("Look", &body->transform());
    look->transform().set_localScale(Vector3::one() * scale);
    AddMeshChild(w, *look, "Body", kit->capsule, kit->enemy, {0, 1.0f, 0}, {0.9f, 0.95f, 0.8f});
    AddMeshChild(w, *look, "HornL", kit->capsule, kit->horn, {-0.3f, 1.95f, 0}, {0.14f, 0.3f, 0.14f}, {0, 0, 25});
    AddMeshChild(w, *look, "HornR", kit->capsule, kit->horn, {0.3f, 1.95f, 0}, {0.14f, 0.3f, 0.14f}, {0, 0, -25});
    // The eyes are on the look's +z side; the body's half turn brings them round to the
    // approaching runner.
    AddMeshChild(w, *look, "EyeL", kit->sphere, kit->eye, {-0.18f, 1.35f, 0.36f}, {0.16f, 0.16f, 0.1f});
    AddMeshChild(w, *look, "EyeR", kit->sphere, kit->eye, {0.18f, 1.35f, 0.36f}, {0.16f, 0.16f, 0.1f});
    auto* enemy = body->AddComponent<Enemy>();
    enemy->defaultHealth = health;
    enemy->moneyDecrement = decrement;
    enemy->chaseSpeed = speed;
    // The label sits on the enemy facing the runner: it is turned to face -z of the runner.
    engine::TextMesh* label = AddLabel(w, *body, "Health", "", {0, 2.5f * scale, 0}, 0.6f, {0.85f, 0.1f, 0.2f});
    // This half turn cancels the body's half turn, so the text reads from -z instead of appearing
    // mirrored from behind. Its height grows with the scale: 2.5 for the normal enemy, 3.25 for
    // the tough one.
    label->transform().set_localRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* healthLabel = body->AddComponent<EnemyHealthLabel>();
    healthLabel->enemy = enemy;
    healthLabel->label = label;

    // Comes last because it needs the enemy made above. Line and enemy are built in the same call,
    // so a line wakes the enemy of its own ambush and not that of another one.
    line->AddComponent<EnemyTrigger>()->enemy = enemy;
    return root;
  });
}

// --- configurable track objects ------------------------------------------------------------------

// A striped barrier sliding 3.6 to its right and back (place it on the Left lane to sweep the
// road): running into it costs 3 and breaks it; four damage of shots bring it down first.
PrefabPtr SlidingBarrierPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("BarrierSliding", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("BarrierSliding", parent);
    AddTriggerBox(*root, {0, 0.75f, 0}, {1.6f, 1.5f, 0.5f});
    AddKinematicBody(*root);
    AddMeshChild(w, *root, "Block", kit->cube, kit->barrier, {0, 0.75f, 0}, {1.6f, 1.5f, 0.45f});
    // With the 0.1 taken off, the stripes are centred at -0.6, 0 and 0.6. They reach from 0.23 to
    // 0.25 in front of the centre while the block ends at 0.225, so the surfaces do not share a
    // plane and flicker.
    for (float x : {-0.5f, 0.1f, 0.7f})
      AddMeshChild(w, *root, "Stripe", kit->cube, kit->stripe, {x - 0.1f, 0.75f, -0.24f}, {0.22f, 1.4f, 0.02f},
                   {0, 0, 30});
    // The offset is measured from where the barrier is placed. Starting on the left lane it
    // crosses to the right; placed in the middle it would slide off the road's right side.
    root->AddComponent<RelativeDestination>()->offset = {3.6f, 0, 0};
    // The health belongs together with getDamageWhenHit and blockProjectile below: a gun of damage
    // 1 needs four hits, one of damage 2 needs two.
    root->AddComponent<TrackObjectHealth>()->health = 4;
    auto* t = root->AddComponent<TrackObject>();
    t->isMoving = true;
    t->isRoundTrip = true;
    t->moveSpeed = 2.4f;
    t->moneyChangeInteger = -3;
    t->isDisposable = true;
    t->blockProjectile = true;
    t->getDamageWhenHit = true;
    return root;
  });
}

// A steel bar turning a quarter a second over the middle of the road: touching it costs 4; it
// stops shots.
PrefabPtr SpinnerBarPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("SpinnerBar", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("SpinnerBar", parent);
    AddMeshChild(w, *root, "Pivot", kit->cylinder, kit->danger, {0, 0.45f, 0}, {0.4f, 0.45f, 0.4f});
    // The bar is a child with its own trigger, body and TrackObject, so the pivot stands still
    // while the bar turns. At 90 degrees a second a full turn takes 4 s, but the bar looks the
    // same from both ends and so lies across the road every 2 s. Halfway between, it points along
    // the road and leaves the sides open.
    GameObject* bar = w.CreateGameObject("Bar", &root->transform());
    bar->transform().set_localPosition({0, 0.9f, 0});
    AddTriggerBox(*bar, {}, {3.2f, 0.5f, 0.4f});
    AddKinematicBody(*bar);
    AddMeshChild(w, *bar, "Beam", kit->cube, kit->steel, {}, {3.2f, 0.35f, 0.3f});
    auto* t = bar->AddComponent<TrackObject>();
    t->isRotate = true;
    t->rotateSpeed = {0, 90, 0};
    t->moneyChangeInteger = -4;
    // No health, isDisposable or disappearWhenHit is set, unlike on the barrier and the crate: the
    // bar is to be dodged, not shot away.
    t->blockProjectile = true;
    return root;
  });
}

// A floating crystal that upgrades what the runner has: its value grows with every shot into it
// (the shot stops there) and is taken by running through it.
PrefabPtr CrystalPrefab(std::shared_ptr<ShooterKit> kit, std::string name, TrackObject::Upgrade upgrade, int value,
                        int increment, MaterialPtr material, Color textColor) {
  return engine::MakePrefab(name, [kit, name, upgrade, value, increment, material, textColor](World& w,
                                                                                              engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(name, parent);
    AddTriggerBox(*root, {0, 1.1f, 0}, {1.3f, 2.2f, 1.0f});
    AddKinematicBody(*root);
    GameObject* look = w.CreateGameObject("Look", &root->transform());
    look->transform().set_localPosition({0, 1.1f, 0});
    // Turning the cube about two axes stands it on a corner, which gives the gem shape without a
    // mesh of its own.
    AddMeshChild(w, *look, "Gem", kit->cube, material, {}, {0.55f, 0.55f, 0.55f}, {45, 0, 45});
    look->AddComponent<FloatingAndRotationTweener>()->floatingPower = 0.2f;
    engine::TextMesh* text = AddLabel(w, *root, "Value", "", {0, 2.35f, -0.1f}, 0.55f, textColor);
    // The value starts at upgradeDefaultValue and grows by the increment with a hit: a crystal
    // that starts at 3 with an increment of 1 is worth 7 after four shots. The text is handed over
    // empty, as the number belongs to the track object.
    auto* t = root->AddComponent<TrackObject>();
    t->upgradeRunner = true;
    t->upgrade = upgrade;
    t->upgradeDefaultValue = value;
    t->upgradeValueIncrement = increment;
    t->upgradeText = text;
    t->isDisposable = true;
    t->blockProjectile = true;
    return root;
  });
}

// A gun crate rolling toward the runner down its lane: taking it gives one more gun, firing from
// higher up.
PrefabPtr GunCartPrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("CartGun", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("CartGun", parent);
    AddTriggerBox(*root, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
    AddKinematicBody(*root);
    AddMeshChild(w, *root, "Crate", kit->cube, kit->gunDark, {0, 0.5f, 0}, {1.0f, 0.8f, 1.0f});
    AddMeshChild(w, *root, "Gun", kit->cube, kit->gun, {0, 1.05f, 0}, {0.3f, 0.3f, 0.8f});
    AddLabel(w, *root, "Label", "+GUN", {0, 1.9f, -0.1f}, 0.4f, {0.3f, 0.95f, 1.0f});
    // Toward -z, against the runner's way, by 6 units from where the cart is placed. isRoundTrip
    // is not set, so this is a single trip.
    root->AddComponent<RelativeDestination>()->offset = {0, 0, -6.0f};
    auto* t = root->AddComponent<TrackObject>();
    t->isMoving = true;
    t->moveSpeed = 2.0f;
    t->getProjectile = true;
    // Filled by position, so the order of the setting's fields matters. The values match the gun
    // item's apart from the height, 1.6 against 1.1, which keeps the shots of the two guns on
    // separate lines.
    t->projectileSetting = {kit->shot, 0.6f, {0, 1.6f, 0}, 1, 30};
    t->isDisposable = true;
    return root;
  });
}

// A wooden crate: running into it costs 2; one shot splinters it out of the way.
PrefabPtr BreakableCratePrefab(std::shared_ptr<ShooterKit> kit) {
  return engine::MakePrefab("CrateBreakable", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("CrateBreakable", parent);
    AddTriggerBox(*root, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
    AddKinematicBody(*root);
    AddMeshChild(w, *root, "Box", kit->cube, kit->wood, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
    // The band is 0.02 wider than the box and so stands out 0.01 on each side; at equal size the
    // two surfaces would flicker.
    AddMeshChild(w, *root, "Band", kit->cube, kit->gunDark, {0, 0.6f, 0}, {1.22f, 0.15f, 1.22f});
    auto* t = root->AddComponent<TrackObject>();
    t->moneyChangeInteger = -2;
    t->isDisposable = true;
    t->blockProjectile = true;
    // Set in place of a health component, so the first hit is enough whatever the gun's damage.
    t->disappearWhenHit = true;
    return root;
  });
}

// The end of a shooter run: a gold arch with its banner (the run ends at the last node after it).
PrefabPtr FinishArchPrefab(std::shared_ptr<ShooterKit> kit) {
  // Look only: there is no trigger and no behaviour on the arch, so moving it changes the picture
  // and not the point where the run ends.
  return engine::MakePrefab("ShooterFinish", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("ShooterFinish", parent);
    AddMeshChild(w, *root, "Arch", kit->finishArch, kit->finish, {});
    AddLabel(w, *root, "Banner", "FINISH", {0, 4.9f, -0.1f}, 0.8f, {1.0f, 0.9f, 0.45f});
    return root;
  });
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. The list is written by hand
// beside the registrations and must be changed with them. It has 21 names: 3 pickups, 8 gates
// (four kinds, two values) and 10 others. The shot is left out because it is no track object.
const std::vector<std::string>& ShooterTemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"Coin", "CoinRow", "GunItem"};
    for (const UpgradeGateValues& g : kUpgradeGateValues)
      for (int v : {g.good, g.bad}) n.push_back(fmt::format("Upgrade_{}_{}", g.kind, v));
    for (const char* s : {"Saw", "EnemyAmbush", "EnemyAmbushTough", "BarrierSliding", "SpinnerBar", "CrystalMoney",
                          "CrystalFireRate", "CartGun", "CrateBreakable", "ShooterFinish"})
      n.emplace_back(s);
    return n;
  }();
  return names;
}

void RegisterShooterTemplates(World& world) {
  auto kit = std::make_shared<ShooterKit>();
  // Has to come before the pickups are built, as they read the shot from the kit. The shot's own
  // builder must not capture the kit: kit and shot would then hold each other and never be freed.
  kit->shot = ShotPrefab(*kit);
  engine::Resources& r = world.resources;
  r.Register(kit->shot);
  r.Register(CoinPrefab(kit));
  r.Register(CoinRowPrefab(kit));
  r.Register(GunItemPrefab(kit));
  // Paired with kUpgradeGateValues by index, so the order must be the same and a new row there
  // needs an entry here, or the loop reads past the end. Index 1 joins Upgrade::Damage with the
  // values 1 and -2 and registers "Upgrade_Damage_1" and "Upgrade_Damage_-2".
  const Upgrade kinds[] = {Upgrade::FireRate, Upgrade::Damage, Upgrade::MoneyPercent, Upgrade::MoneyInteger};
  for (std::size_t i = 0; i < std::size(kUpgradeGateValues); ++i) {
    const UpgradeGateValues& g = kUpgradeGateValues[i];
    for (int v : {g.good, g.bad}) r.Register(UpgradeGatePrefab(kit, kinds[i], g.kind, v, g.increment));
  }
  r.Register(SawPrefab(kit));
  r.Register(AmbushPrefab(kit, "EnemyAmbush", 3, 5, 5.0f, 1.0f));
  // The numbers are health, money cost, chase speed and scale. The tough enemy has twice the
  // health and cost of the normal one, but is slower, which leaves more time to shoot it.
  r.Register(AmbushPrefab(kit, "EnemyAmbushTough", 6, 10, 4.0f, 1.3f));
  r.Register(SlidingBarrierPrefab(kit));
  r.Register(SpinnerBarPrefab(kit));
  r.Register(CrystalPrefab(kit, "CrystalMoney", TrackObject::Upgrade::MoneyInteger, 3, 1, kit->crystal,
                             {0.6f, 0.4f, 0.0f, 1}));
  r.Register(CrystalPrefab(kit, "CrystalFireRate", TrackObject::Upgrade::ProjectilePeriod, 120, 1,
                             kit->rateCrystal, {0.05f, 0.35f, 0.6f, 1}));
  r.Register(GunCartPrefab(kit));
  r.Register(BreakableCratePrefab(kit));
  r.Register(FinishArchPrefab(kit));
}

}  // namespace game::content
