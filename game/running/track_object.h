#pragma once
// The configurable track object: it can travel (once or back and forth), spin, upgrade the
// runner's money or shooter, change the runner's money, hand the runner a new automatic shooter,
// block shots, lose health to them or vanish when shot, and deactivate itself after one touch.
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/running/i_track_object.h"

namespace game {

class TrackObject : public engine::Behaviour, public ITrackObject {
 public:
  enum class Upgrade { MoneyInteger = 0, MoneyPercent = 1, ProjectilePeriod = 2, ProjectileDamage = 3 };

  /// The automatic shooter a touch hands out.
  struct ProjectileSetting {
    engine::PrefabPtr prefab;
    float period = 0;
    engine::Vector3 offset{};
    int damage = 0;
    float speed = 0;
  };

  bool isMoving = false;
  /// World position to travel to.
  engine::Vector3 destination{};
  float moveSpeed = 0;
  bool isRoundTrip = false;
  bool isRotate = false;
  /// Degrees per second about its own x, y and z axes.
  engine::Vector3 rotateSpeed{};
  bool upgradeRunner = false;
  Upgrade upgrade = Upgrade::MoneyInteger;
  engine::Ref<engine::TextMesh> upgradeText;
  int upgradeDefaultValue = 0;
  /// Added to the upgrade value by each projectile hit.
  int upgradeValueIncrement = 0;
  bool isDisposable = false;
  int moneyChangeInteger = 0;
  /// Percent.
  float moneyChangePercent = 0;
  bool getProjectile = false;
  ProjectileSetting projectileSetting;
  bool blockProjectile = false;
  bool getDamageWhenHit = false;
  bool disappearWhenHit = false;

  engine::Vector3 _defaultPosition{};
  engine::Quaternion _defaultRotation = engine::Quaternion::identity();
  int _currentUpgradeValue = 0;
  bool _isUpgradeValuePercent = false;
  bool _moveToDestination = false;

  void Initialize() override;
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile& projectile) override;

  /// Both are needed: a collider to be touched and a rigid body to hear of it.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void HashState(engine::StateHasher& h) const override;
};

}  // namespace game
