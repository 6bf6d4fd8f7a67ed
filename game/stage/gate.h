#pragma once
// A gate on the track. A side gate adds its value to a player of its side and takes it from a
// player of the other; a boost gate raises the character to the top level of its side after a
// rewarded ad; an actual-image gate gives the side's actual image (free on the first stage,
// after a rewarded ad later). The gate stays in place: each contact acts again.
//
// Object structure: child 0 carries the label (a TextMesh), child 2 a MeshRenderer whose first
// material is the picture; a boost gate's child 4 holds the angel look (its child 0) and the
// devil look (its child 1).
#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/stage/gate_data.h"

namespace game {

class Gate : public engine::Behaviour {
 public:
  /// What a boost gate's label shows.
  static constexpr const char* kBoostLabel = "MAX";

  Gate_DataPtr gateData;
  /// The gate's current side (true angel, false devil).
  bool _side = false;
  bool isBoostReward = false;
  bool isRealReward = false;
  /// The value on the label.
  int _value = 0;
  engine::Ref<engine::MeshRenderer> gateModel;
  engine::MaterialPtr goodMaterial;
  engine::MaterialPtr badMaterial;
  engine::MaterialPtr goodImgMaterial;
  engine::MaterialPtr badImgMaterial;

  /// Flips the gate to the other side; a boost gate takes the chosen side instead.
  void SwitchState();
  /// Rewarded-ad completion of a boost gate.
  void GainBoostReward();
  /// Rewarded-ad completion of an actual-image gate.
  void GainActualReward();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void ApplySideLook();
  void ApplyBoostLook();
  void ApplyMaterials();
  void SetLabel(const std::string& text);
  void AskForReward(void (Gate::*grant)());
};

}  // namespace game
