#include "game/content/stage_templates.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "game/cards/card_manager.h"
#include "game/content/stage_art.h"
#include "game/stage/actual_gate.h"
#include "game/stage/final.h"
#include "game/stage/finish_confetti.h"
#include "game/stage/finish_wall_manager.h"
#include "game/stage/game_manager.h"
#include "game/stage/gate.h"
#include "game/stage/gate_side_mark.h"
#include "game/stage/gem.h"
#include "game/stage/item.h"
#include "game/stage/jump.h"
#include "game/stage/pad.h"
#include "game/stage/player.h"
#include "game/stage/start_gate.h"
#include "game/stage/trap.h"
#include "game/stage/trap_btn.h"
#include "game/stage/tutorial_gate.h"
#include "game/util/floating_and_rotation_tweener.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vector3;
using engine::World;

constexpr float kGateWidth = 2.7f;
constexpr float kGateHeight = 3.0f;

// Materials and meshes shared by every clone of the templates.
struct StageKit {
  MaterialPtr angelFrame = MakeMaterial("AngelFrame", {0.98f, 0.86f, 0.4f});
  MaterialPtr devilFrame = MakeMaterial("DevilFrame", {0.35f, 0.08f, 0.16f});
  MaterialPtr angelPanel = MakeMaterial("AngelPanel", {0.55f, 0.8f, 1.0f, 0.42f}, true, false);
  MaterialPtr devilPanel = MakeMaterial("DevilPanel", {1.0f, 0.25f, 0.3f, 0.42f}, true, false);
  MaterialPtr boostPanel = MakeMaterial("BoostPanel", {1.0f, 0.95f, 0.55f, 0.5f}, true, false);
  MaterialPtr gold = MakeMaterial("Gold", {1.0f, 0.82f, 0.25f});
  MaterialPtr white = MakeMaterial("Feather", {0.97f, 0.97f, 1.0f});
  MaterialPtr crimson = MakeMaterial("Crimson", {0.85f, 0.12f, 0.2f});
  MaterialPtr violet = MakeMaterial("Violet", {0.5f, 0.2f, 0.75f});
  MaterialPtr angelPad = MakeMaterial("AngelPad", {0.5f, 0.8f, 1.0f, 0.8f}, true, false);
  MaterialPtr devilPad = MakeMaterial("DevilPad", {0.95f, 0.25f, 0.35f, 0.8f}, true, false);
  MaterialPtr gem = MakeMaterial("Gem", {0.3f, 1.0f, 0.75f});
  MaterialPtr trap = MakeMaterial("Trap", {0.2f, 0.2f, 0.25f});
  MaterialPtr spike = MakeMaterial("Spike", {0.85f, 0.85f, 0.9f});
  MaterialPtr button = MakeMaterial("TrapButton", {0.3f, 0.85f, 0.35f});
  MaterialPtr ramp = MakeMaterial("Ramp", {1.0f, 0.6f, 0.2f});
  MaterialPtr picture = MakeMaterial("GatePicture", Color::white(), false, false);
  MaterialPtr sign = MakeMaterial("Sign", {0.2f, 0.15f, 0.35f, 0.85f}, true, false);
  MaterialPtr marks = MakeMaterial("GateMarks", Color::white(), true, false);
  MeshPtr haloMark = MarkMesh("HaloMark", true, 0);
  MeshPtr hornsMark = MarkMesh("HornsMark", false, 0);
  MeshPtr haloGlow = MarkMesh("HaloGlow", true, 1);
  MeshPtr haloVeil = MarkMesh("HaloVeil", true, 2);
  MeshPtr hornsGlow = MarkMesh("HornsGlow", false, 1);
  MeshPtr hornsVeil = MarkMesh("HornsVeil", false, 2);
  MeshPtr frame = BuildGateFrameMesh("GateFrame", kGateWidth, kGateHeight);
  MeshPtr cube = Mesh::Cube();
  MeshPtr sphere = Mesh::Sphere();
  MeshPtr cylinder = Mesh::Cylinder();
  MeshPtr capsule = Mesh::Capsule();
  engine::AnimatorControllerPtr rampController = BuildRampController();

  // A side gate's mark on the lintel's face (a halo ring or two horns), with, for `extra` 1, a glow
  // around the frame (behind the panel) or, for 2, a veil over the panel.
  static MeshPtr MarkMesh(std::string name, bool angel, int extra) {
    const Vector3 at{0, kGateHeight + 0.12f, -0.2f};
    std::vector<MeshPart> parts;
    if (angel) {
      parts.push_back({Mesh::Cylinder(), {1.0f, 0.82f, 0.25f, 1}, at, {0.5f, 0.02f, 0.26f}, {90, 0, 0}});
      parts.push_back({Mesh::Cylinder(), {0.98f, 0.95f, 0.8f, 1}, at + Vector3{0, 0, -0.01f}, {0.3f, 0.02f, 0.12f}, {90, 0, 0}});
    } else {
      parts.push_back({SmallCapsule(), {0.85f, 0.12f, 0.2f, 1}, at + Vector3{-0.2f, 0.05f, 0}, {0.11f, 0.16f, 0.11f}, {0, 0, 30}});
      parts.push_back({SmallCapsule(), {0.85f, 0.12f, 0.2f, 1}, at + Vector3{0.2f, 0.05f, 0}, {0.11f, 0.16f, 0.11f}, {0, 0, -30}});
    }
    if (extra == 1)
      parts.push_back({Mesh::Cube(), {1.0f, 0.95f, 0.6f, 0.35f}, {0, kGateHeight * 0.5f, 0.06f},
                       {kGateWidth + 0.5f, kGateHeight + 0.4f, 0.02f}});
    if (extra == 2)
      parts.push_back({Mesh::Cube(), {0.15f, 0.12f, 0.2f, 0.55f}, {0, kGateHeight * 0.5f, -0.06f},
                       {kGateWidth - 0.2f, kGateHeight - 0.1f, 0.02f}});
    return MergeParts(std::move(name), parts);
  }


  static engine::AnimatorControllerPtr BuildRampController() {
    auto c = std::make_shared<engine::AnimatorController>("Ramp");
    c->AddBool("Jump");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Spring", 0.4f, false, engine::AnimatorMotion::Pulse(0.25f));
    c->AddTransition("Idle", "Spring").When(engine::AnimatorCondition::If("Jump"));
    c->AddTransition("Spring", "Idle").ExitTime(1.0f);
    return c;
  }
};

// --- gates ---------------------------------------------------------------------------------------

// The side looks of a boost gate: a halo with wings for angel, horns for devil.
void AddBoostLooks(World& w, GameObject& gate, const StageKit& kit) {
  GameObject* looks = w.CreateGameObject("Looks", &gate.transform());
  // They sit low on the lintel: the run camera passes half a unit above it (see the camera
  // clearance test), so nothing may stand much higher than the frame.
  looks->transform().set_localPosition({0, kGateHeight + 0.3f, 0});
  GameObject* angel = w.CreateGameObject("AngelLook", &looks->transform());
  AddMeshChild(w, *angel, "Halo", kit.cylinder, kit.gold, {0, 0.12f, 0}, {0.7f, 0.04f, 0.7f});
  AddMeshChild(w, *angel, "WingL", kit.sphere, kit.white, {-0.8f, 0, 0}, {0.8f, 0.3f, 0.1f}, {0, 0, 20});
  AddMeshChild(w, *angel, "WingR", kit.sphere, kit.white, {0.8f, 0, 0}, {0.8f, 0.3f, 0.1f}, {0, 0, -20});
  GameObject* devil = w.CreateGameObject("DevilLook", &looks->transform());
  AddMeshChild(w, *devil, "HornL", kit.capsule, kit.crimson, {-0.45f, 0, 0}, {0.16f, 0.3f, 0.16f}, {0, 0, 25});
  AddMeshChild(w, *devil, "HornR", kit.capsule, kit.crimson, {0.45f, 0, 0}, {0.16f, 0.3f, 0.16f}, {0, 0, -25});
  devil->SetActive(false);
}

// Children by position: 0 label, 1 frame, 2 panel (the picture material), 3 sparkle, 4 looks.
Gate* BuildGate(World& w, GameObject& root, const StageKit& kit, bool side, int value, bool boost) {
  root.set_tag("Gate");
  AddTriggerBox(root, {0, kGateHeight * 0.5f, 0}, {kGateWidth, kGateHeight, 0.6f});
  AddLabel(w, root, "Label", std::to_string(value), {0, kGateHeight * 0.62f, -0.1f}, 0.9f, Color::white());
  GameObject* frame = AddMeshChild(w, root, "Frame", kit.frame, side ? kit.angelFrame : kit.devilFrame, {});
  AddMeshChild(w, root, "Panel", kit.cube, side ? kit.angelPanel : kit.devilPanel, {0, kGateHeight * 0.5f, 0},
               {kGateWidth - 0.2f, kGateHeight - 0.1f, 0.04f});
  AddBurst(w, root, "Sparkle", side ? SidePalette::kAngelGlow : SidePalette::kDevilGlow, 12, {0, 1.5f, 0});
  auto* gate = root.AddComponent<Gate>();
  auto data = std::make_shared<Gate_Data>();
  data->set_GateType(side);
  data->gateValue = value;
  gate->gateData = data;
  gate->isBoostReward = boost;
  gate->gateModel = frame->GetComponent<engine::MeshRenderer>();
  gate->goodMaterial = kit.angelFrame;
  gate->badMaterial = kit.devilFrame;
  gate->goodImgMaterial = boost ? kit.boostPanel : kit.angelPanel;
  gate->badImgMaterial = boost ? kit.boostPanel : kit.devilPanel;
  if (boost) AddBoostLooks(w, root, kit);
  return gate;
}

// The last child of a side gate: its side's mark on the lintel's face (a halo or horns, kept
// below the run camera's path), and the glow and the veil that tell, once the player has chosen a
// side, whether the gate helps or harms it.
void AddSideMarks(World& w, GameObject& gate, const StageKit& kit) {
  GameObject* marks = w.CreateGameObject("Marks", &gate.transform());
  auto* mark = gate.AddComponent<GateSideMark>();
  // Each look is one merged mesh: the mark alone before the side is chosen, then the mark with the
  // glow (a gate that helps) or the veil (one that harms).
  const auto look = [&](const char* name, const engine::MeshPtr& mesh, bool shown) {
    GameObject* go = AddMeshChild(w, *marks, name, mesh, kit.marks, {});
    go->SetActive(shown);
    return go;
  };
  const bool angel = gate.GetComponent<Gate>() && gate.GetComponent<Gate>()->gateData &&
                     gate.GetComponent<Gate>()->gateData->GateType();
  mark->haloMark = look("HaloMark", kit.haloMark, angel);
  mark->hornsMark = look("HornsMark", kit.hornsMark, !angel);
  mark->haloGlow = look("HaloGlow", kit.haloGlow, false);
  mark->haloVeil = look("HaloVeil", kit.haloVeil, false);
  mark->hornsGlow = look("HornsGlow", kit.hornsGlow, false);
  mark->hornsVeil = look("HornsVeil", kit.hornsVeil, false);
}

engine::PrefabPtr SideGatePrefab(std::shared_ptr<StageKit> kit, bool side, int value) {
  std::string name = fmt::format("Gate_{}_{}", side ? "Angel" : "Devil", value);
  return engine::MakePrefab(name, [kit, side, value, name](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(name, parent);
    BuildGate(w, *root, *kit, side, value, false);
    AddSideMarks(w, *root, *kit);
    return root;
  });
}

engine::PrefabPtr BoostGatePrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("Gate_Boost", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("Gate_Boost", parent);
    BuildGate(w, *root, *kit, true, 0, true);
    return root;
  });
}

// The actual-image gate: child 1 shows the stage girl's actual images in turn; its sign says
// whether this one is free (the first stage) or asks for an advertisement.
engine::PrefabPtr ActualGatePrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("Gate_Actual", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("Gate_Actual", parent);
    root->set_tag("Gate");
    AddTriggerBox(*root, {0, kGateHeight * 0.5f, 0}, {kGateWidth, kGateHeight, 0.6f});
    // Child 0 holds no label: this gate's name is on its sign and keeps it through a flip.
    w.CreateGameObject("LabelSlot", &root->transform());
    GameObject* picture = AddMeshChild(w, *root, "Picture", kit->cube, kit->picture, {0, kGateHeight * 0.5f, -0.05f},
                                       {kGateWidth - 0.3f, kGateHeight - 0.2f, 0.03f});
    picture->GetComponent<engine::MeshRenderer>()->material();  // its own copy, for its own pictures
    AddMeshChild(w, *root, "Backing", kit->cube, kit->boostPanel, {0, kGateHeight * 0.5f, 0.05f},
                 {kGateWidth - 0.2f, kGateHeight - 0.1f, 0.04f});
    GameObject* frame = AddMeshChild(w, *root, "Frame", kit->frame, kit->gold, {});
    GameObject* signs = w.CreateGameObject("Signs", &root->transform());
    // The signs stand inside the frame, over the picture's top and bottom: above the lintel
    // they would be where the run camera passes.
    signs->transform().set_localPosition({0, kGateHeight - 0.45f, 0});
    AddLabel(w, *signs, "Name", "REAL", {0, 0, -0.12f}, 0.55f, SidePalette::kAngelGlow);
    GameObject* offers = w.CreateGameObject("Offers", &signs->transform());
    offers->transform().set_localPosition({0, -(kGateHeight - 0.95f), -0.12f});
    offers->AddComponent<ActualTutorialGate>();
    GameObject* free = w.CreateGameObject("Free", &offers->transform());
    AddLabel(w, *free, "Text", "FREE!", {}, 0.6f, {0.5f, 1.0f, 0.5f});
    free->SetActive(false);
    GameObject* ad = w.CreateGameObject("WatchAd", &offers->transform());
    AddLabel(w, *ad, "Text", "AD", {}, 0.6f, {1.0f, 0.85f, 0.3f});
    ad->SetActive(false);

    auto* gate = root->AddComponent<Gate>();
    auto data = std::make_shared<Gate_Data>();
    data->set_GateType(true);
    gate->gateData = data;
    gate->isRealReward = true;
    gate->gateModel = frame->GetComponent<engine::MeshRenderer>();
    gate->goodMaterial = kit->gold;
    gate->badMaterial = kit->gold;
    gate->goodImgMaterial = kit->boostPanel;
    gate->badImgMaterial = kit->boostPanel;
    auto* cycler = root->AddComponent<ActualGate>();
    cycler->changeImageTime = 0.6f;
    // The track is built while the game manager starts, before the card manager has: reach the
    // cards through the manager's reference.
    const GameManager* gm = GameManager::Instance();
    const CardManager* cards = gm ? gm->cardManager.get() : nullptr;
    if (gm && cards) {
      cycler->actualImages = {engine::Sprite::Create(cards->CollectionSearchSprite_ActualImg(gm->StageNum, true)),
                              engine::Sprite::Create(cards->CollectionSearchSprite_ActualImg(gm->StageNum, false))};
    }
    return root;
  });
}

// Two start gates across the whole road (angel on the left, devil on the right) and the hint
// that teaches the choice on the first two stages.
engine::PrefabPtr StartGatesPrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("StartGates", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("StartGates", parent);
    for (bool side : {true, false}) {
      GameObject* g = w.CreateGameObject(side ? "StartGate_Angel" : "StartGate_Devil", &root->transform());
      g->transform().set_localPosition({side ? -1.6f : 1.6f, 0, 0});
      g->transform().set_localScale({1.15f, 1.1f, 1});
      AddTriggerBox(*g, {0, kGateHeight * 0.5f, 0}, {kGateWidth, kGateHeight, 0.6f});
      AddLabel(w, *g, "Label", side ? "ANGEL" : "DEVIL", {0, kGateHeight * 0.62f, -0.1f}, 0.55f, Color::white());
      AddMeshChild(w, *g, "Frame", kit->frame, side ? kit->angelFrame : kit->devilFrame, {});
      AddMeshChild(w, *g, "Panel", kit->cube, side ? kit->angelPanel : kit->devilPanel, {0, kGateHeight * 0.5f, 0},
                   {kGateWidth - 0.2f, kGateHeight - 0.1f, 0.04f});
      g->AddComponent<StartGate>()->startSide = side;
    }
    GameObject* hint = w.CreateGameObject("Hint", &root->transform());
    // Between the gates' names and their lintels: higher up, the start view puts it behind the top bar.
    hint->transform().set_localPosition({0, kGateHeight * 0.92f, -0.15f});
    hint->AddComponent<TutorialGate>();
    GameObject* tutorial = w.CreateGameObject("Tutorial", &hint->transform());
    AddLabel(w, *tutorial, "Text", "Drag to choose your side!", {}, 0.22f, Color::white());
    tutorial->SetActive(false);
    GameObject* normal = w.CreateGameObject("Normal", &hint->transform());
    AddLabel(w, *normal, "Text", "Choose!", {}, 0.25f, Color::white());
    normal->SetActive(false);
    return root;
  });
}

// A sign over the road that explains the gates on the first two stages.
engine::PrefabPtr TutorialSignPrefab() {
  return engine::MakePrefab("TutorialSign", [](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("TutorialSign", parent);
    root->transform().set_localPosition({0, 0, 0});
    root->AddComponent<TutorialGate>();
    GameObject* tutorial = w.CreateGameObject("Tutorial", &root->transform());
    // On the road: standing over it, above the camera's eye, it rose into the top bar.
    AddRoadWord(w, *tutorial, "Text", "Your side's gates raise you,\nthe other side's lower you!", 0, 0.4f, 2.4f);
    tutorial->SetActive(false);
    GameObject* normal = w.CreateGameObject("Normal", &root->transform());
    normal->SetActive(false);
    return root;
  });
}

// --- items and pads ------------------------------------------------------------------------------

// Child 0: a golden halo (angel); child 1: a pair of horns (devil). Both bob and spin.
void AddItemLooks(World& w, GameObject& item, const StageKit& kit) {
  GameObject* angel = w.CreateGameObject("AngelLook", &item.transform());
  angel->transform().set_localPosition({0, 1.0f, 0});
  AddMeshChild(w, *angel, "Halo", kit.cylinder, kit.gold, {}, {0.8f, 0.06f, 0.8f}, {70, 0, 0});
  AddMeshChild(w, *angel, "Heart", kit.sphere, kit.white, {}, {0.35f, 0.35f, 0.35f});
  angel->AddComponent<FloatingAndRotationTweener>();
  GameObject* devil = w.CreateGameObject("DevilLook", &item.transform());
  devil->transform().set_localPosition({0, 1.0f, 0});
  AddMeshChild(w, *devil, "HornL", kit.capsule, kit.crimson, {-0.25f, 0, 0}, {0.18f, 0.4f, 0.18f}, {0, 0, 25});
  AddMeshChild(w, *devil, "HornR", kit.capsule, kit.crimson, {0.25f, 0, 0}, {0.18f, 0.4f, 0.18f}, {0, 0, -25});
  AddMeshChild(w, *devil, "Core", kit.sphere, kit.violet, {0, -0.2f, 0}, {0.35f, 0.35f, 0.35f});
  devil->AddComponent<FloatingAndRotationTweener>();
}

GameObject* BuildItem(World& w, engine::Transform* parent, const StageKit& kit, bool side, Vector3 localPosition) {
  GameObject* root = w.CreateGameObject(side ? "Item_Angel" : "Item_Devil", parent);
  root->set_tag("Item");
  root->transform().set_localPosition(localPosition);
  AddTriggerBox(*root, {0, 1.0f, 0}, {1.1f, 2.0f, 1.1f});
  AddItemLooks(w, *root, kit);
  auto data = std::make_shared<Item_Basic>();
  data->set_ItemType(side);
  data->itemValue_pos = kItemValuePos;
  data->itemValue_neg = kItemValueNeg;
  root->AddComponent<Item>()->itemData = data;
  return root;
}

engine::PrefabPtr ItemPrefab(std::shared_ptr<StageKit> kit, bool side) {
  return engine::MakePrefab(side ? "Item_Angel" : "Item_Devil", [kit, side](World& w, engine::Transform* parent) {
    return BuildItem(w, parent, *kit, side, {});
  });
}

// Items in a set: a row of three of one side down the lane, or one of each side across it.
engine::PrefabPtr ItemSetPrefab(std::shared_ptr<StageKit> kit, std::string name, std::vector<bool> sides,
                                std::vector<Vector3> places) {
  return engine::MakePrefab(name, [kit, name, sides, places](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(name, parent);
    root->set_tag("ItemSet");
    for (std::size_t i = 0; i < sides.size(); ++i) BuildItem(w, &root->transform(), *kit, sides[i], places[i]);
    return root;
  });
}

GameObject* BuildPad(World& w, engine::Transform* parent, const StageKit& kit, bool side, Vector3 localPosition) {
  GameObject* root = w.CreateGameObject(side ? "Pad_Angel" : "Pad_Devil", parent);
  root->set_tag("Pad");
  root->transform().set_localPosition(localPosition);
  AddTriggerBox(*root, {0, 0.6f, 0}, {2.4f, 1.2f, 8.0f});
  GameObject* angel = AddMeshChild(w, *root, "AngelLook", kit.cube, kit.angelPad, {0, 0.03f, 0}, {2.4f, 0.05f, 8.0f});
  GameObject* devil = AddMeshChild(w, *root, "DevilLook", kit.cube, kit.devilPad, {0, 0.03f, 0}, {2.4f, 0.05f, 8.0f});
  // The designed look matches the designed side; later flips switch it.
  (side ? devil : angel)->SetActive(false);
  auto data = std::make_shared<Pad_Data>();
  data->set_PadType(side);
  data->padValue_pos = Player::kPadTickValue;
  data->padValue_neg = Player::kPadTickValue;
  root->AddComponent<Pad>()->padData = data;
  return root;
}

// A pad set: an angel pad on the left half of the road and a devil pad on the right, with a
// pickup of each side floating over them.
engine::PrefabPtr PadSetPrefab(std::shared_ptr<StageKit> kit, std::string name, bool leftSide) {
  return engine::MakePrefab(name, [kit, name, leftSide](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(name, parent);
    root->set_tag("PadSet");
    BuildPad(w, &root->transform(), *kit, leftSide, {-1.35f, 0, 0});
    BuildPad(w, &root->transform(), *kit, !leftSide, {1.35f, 0, 0});
    BuildItem(w, &root->transform(), *kit, leftSide, {-1.35f, 0, 3.0f});
    BuildItem(w, &root->transform(), *kit, !leftSide, {1.35f, 0, 3.0f});
    return root;
  });
}

// --- gems, traps, ramps --------------------------------------------------------------------------

engine::PrefabPtr GemPrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("Gem", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("Gem", parent);
    AddTriggerBox(*root, {0, 1.0f, 0}, {1.0f, 2.0f, 1.0f});
    GameObject* spinner = w.CreateGameObject("Spinner", &root->transform());
    spinner->transform().set_localPosition({0, 1.1f, 0});
    AddMeshChild(w, *spinner, "Display", kit->cube, kit->gem, {}, {0.5f, 0.5f, 0.5f}, {45, 0, 45});
    spinner->AddComponent<FloatingAndRotationTweener>();
    root->AddComponent<Gem>();
    return root;
  });
}

GameObject* BuildTrap(World& w, engine::Transform* parent, const StageKit& kit, Vector3 localPosition) {
  GameObject* root = w.CreateGameObject("Trap", parent);
  root->transform().set_localPosition(localPosition);
  AddTriggerBox(*root, {0, 0.5f, 0}, {2.0f, 1.0f, 1.2f});
  AddMeshChild(w, *root, "Base", kit.cube, kit.trap, {0, 0.1f, 0}, {2.0f, 0.2f, 1.2f});
  for (int i = 0; i < 4; ++i)
    AddMeshChild(w, *root, "Spike", kit.cube, kit.spike, {-0.75f + 0.5f * static_cast<float>(i), 0.45f, 0},
                 {0.3f, 0.3f, 0.3f}, {45, 0, 45});
  root->AddComponent<Trap>();
  return root;
}

engine::PrefabPtr TrapPrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("Trap_Spikes", [kit](World& w, engine::Transform* parent) {
    return BuildTrap(w, parent, *kit, {});
  });
}

// A trap with the green button before it that disarms it.
engine::PrefabPtr TrapWithButtonPrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("TrapWithButton", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("TrapWithButton", parent);
    GameObject* trap = BuildTrap(w, &root->transform(), *kit, {0, 0, 3.0f});
    GameObject* button = w.CreateGameObject("TrapButton", &root->transform());
    button->transform().set_localPosition({0, 0, -2.5f});
    AddTriggerBox(*button, {0, 0.5f, 0}, {1.2f, 1.0f, 1.0f});
    AddMeshChild(w, *button, "Cap", kit->cylinder, kit->button, {0, 0.1f, 0}, {0.9f, 0.1f, 0.9f});
    button->AddComponent<TrapBtn>()->Trap = trap;
    return root;
  });
}

// The ramp's parent carries the animator whose "Jump" flag springs it.
engine::PrefabPtr JumpRampPrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("JumpRamp", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("JumpRamp", parent);
    root->AddComponent<engine::Animator>()->set_controller(kit->rampController);
    GameObject* ramp = w.CreateGameObject("Ramp", &root->transform());
    AddTriggerBox(*ramp, {0, 0.5f, 0}, {2.6f, 1.0f, 1.5f});
    AddMeshChild(w, *ramp, "Wedge", kit->cube, kit->ramp, {0, 0.25f, 0}, {2.6f, 0.15f, 2.4f}, {-12, 0, 0});
    ramp->AddComponent<Jump>();
    return root;
  });
}

// --- the finish ----------------------------------------------------------------------------------

engine::ParticleSystem* AddConfetti(World& w, GameObject& parent, std::string name, Vector3 localPosition,
                                    bool active) {
  GameObject* go = w.CreateGameObject(std::move(name), &parent.transform());
  go->transform().set_localPosition(localPosition);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.duration = 2.0f;
  ps->main.looping = false;
  ps->main.playOnAwake = true;
  ps->main.startLifetime = {1.5f, 2.5f};
  ps->main.startSpeed = {5.0f, 9.0f};
  ps->main.startSize = {0.15f, 0.3f};
  ps->main.startColorChoices = {{1, 0.3f, 0.4f}, {1, 0.85f, 0.2f}, {0.4f, 0.8f, 1}, {0.6f, 1, 0.5f}, {0.9f, 0.5f, 1}};
  ps->main.gravityModifier = 0.6f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back({0.0f, 120});
  ps->shape.shape = engine::ParticleShape::Cone;
  ps->shape.angle = 30;
  ps->shape.radius = 0.5f;
  go->SetActive(active);
  return ps;
}

// The finish trigger across the road, 20 numbered walls after it, the confetti and the end layout
// (the character turns to face the camera for the stage-end screens).
engine::PrefabPtr FinishPrefab(std::shared_ptr<StageKit> kit) {
  return engine::MakePrefab("Finish", [kit](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject("Finish", parent);
    AddTriggerBox(*root, {0, 1.5f, 0}, {7.0f, 3.0f, 0.5f});
    AddMeshChild(w, *root, "Line", kit->cube, kit->white, {0, 0.02f, 0}, {6.5f, 0.04f, 0.6f});
    // The arch stands tall: the rush camera runs under its lintel, half a unit over the road
    // plus 2.9. The word lies on the road before the line: on the lintel it stood above the
    // horizon, which the run camera puts behind the top bar, all the way in.
    AddRoadWord(w, *root, "Banner", "FINISH", -4.5f, 1.5f, 3.2f);
    AddMeshChild(w, *root, "Arch", kit->frame, kit->gold, {}, {2.5f, 1.6f, 1});

    GameObject* walls = w.CreateGameObject("Walls", &root->transform());
    for (int i = 0; i < Player::kMaxFinishWalls; ++i) {
      GameObject* wall = AddMeshChild(w, *walls, fmt::format("Wall{}", i), kit->cube,
                                      MakeMaterial("FinishWall", Color::white(), true, true), {0, 1.5f, 6.0f},
                                      {6.2f, 3.0f, 0.35f});
      wall->set_tag("FinishWall");
      AddTriggerBox(*wall, {}, {1, 1, 1});
      // The wall is scaled to its size; the label undoes that so its letters keep their shape.
      AddLabel(w, *wall, "Number", "", {0, 0.05f, -0.6f}, 1.1f, Color::white())
          ->gameObject()
          .transform()
          .set_localScale({1 / 6.2f, 1 / 3.0f, 1 / 0.35f});
    }
    walls->AddComponent<FinishWallManager>();

    GameObject* big = w.CreateGameObject("BigConfetti", &root->transform());
    for (int i = 0; i < 3; ++i)
      AddConfetti(w, *big, fmt::format("Burst{}", i), {-3.0f + 3.0f * static_cast<float>(i), 0, 56.0f}, true)
          ->main.playOnAwake = false;
    big->AddComponent<FinishConfetti>();

    auto* final = root->AddComponent<Final>();
    for (float x : {-3.5f, 3.5f}) final->confetties.push_back(AddConfetti(w, *root, "Confetti", {x, 0, 54.0f}, false));
    GameObject* playerPos = w.CreateGameObject("PlayerPos", &root->transform());
    playerPos->transform().set_localPosition({0, 0.5f, 55.0f});
    playerPos->transform().set_localRotation(engine::Quaternion::Euler(0, 180, 0));
    GameObject* cameraPos = w.CreateGameObject("CameraPos", &root->transform());
    cameraPos->transform().set_localPosition({0, 3.0f, 49.0f});
    cameraPos->transform().set_localRotation(engine::Quaternion::Euler(15, 0, 0));
    final->playerpos = &playerPos->transform();
    final->camerapos = &cameraPos->transform();
    return root;
  });
}

}  // namespace

const std::vector<std::string>& StageTemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const char* side : {"Angel", "Devil"})
      for (int v : kSideGateValues) n.push_back(fmt::format("Gate_{}_{}", side, v));
    for (const char* s : {"Gate_Boost", "Gate_Actual", "StartGates", "TutorialSign", "Item_Angel", "Item_Devil",
                          "ItemRow_Angel", "ItemRow_Devil", "ItemPair_AngelLeft", "ItemPair_DevilLeft",
                          "PadSet_AngelLeft", "PadSet_DevilLeft", "Gem", "Trap_Spikes", "TrapWithButton", "JumpRamp",
                          "Finish"})
      n.emplace_back(s);
    return n;
  }();
  return names;
}

void RegisterStageTemplates(World& world) {
  auto kit = std::make_shared<StageKit>();
  engine::Resources& r = world.resources;
  for (bool side : {true, false})
    for (int v : kSideGateValues) r.Register(SideGatePrefab(kit, side, v));
  r.Register(BoostGatePrefab(kit));
  r.Register(ActualGatePrefab(kit));
  r.Register(StartGatesPrefab(kit));
  r.Register(TutorialSignPrefab());
  r.Register(ItemPrefab(kit, true));
  r.Register(ItemPrefab(kit, false));
  r.Register(ItemSetPrefab(kit, "ItemRow_Angel", {true, true, true}, {{0, 0, -3}, {0, 0, 0}, {0, 0, 3}}));
  r.Register(ItemSetPrefab(kit, "ItemRow_Devil", {false, false, false}, {{0, 0, -3}, {0, 0, 0}, {0, 0, 3}}));
  r.Register(ItemSetPrefab(kit, "ItemPair_AngelLeft", {true, false}, {{-1.6f, 0, 0}, {1.6f, 0, 0}}));
  r.Register(ItemSetPrefab(kit, "ItemPair_DevilLeft", {false, true}, {{-1.6f, 0, 0}, {1.6f, 0, 0}}));
  r.Register(PadSetPrefab(kit, "PadSet_AngelLeft", true));
  r.Register(PadSetPrefab(kit, "PadSet_DevilLeft", false));
  r.Register(GemPrefab(kit));
  r.Register(TrapPrefab(kit));
  r.Register(TrapWithButtonPrefab(kit));
  r.Register(JumpRampPrefab(kit));
  r.Register(FinishPrefab(kit));
}

}  // namespace game::content
