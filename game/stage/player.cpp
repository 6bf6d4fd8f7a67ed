/*
 * Turns changes of the signed side value into a side, a level and a gauge reading, and starts the
 * effects that follow. AddSideValue, also called by the pad tick in FixedUpdate, settles the side
 * first, then CalculateLevel works out the level and may start Evolution or GameOver as a
 * coroutine. The two reward methods set the value directly instead of adding to it. Touching a
 * finish wall takes a separate path through HitFinishWall, which spends `finishValue` until the
 * rush ends.
 */
#include "game/stage/player.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "game/cards/card_manager.h"
#include "game/running/runner.h"
#include "game/stage/game_manager.h"
#include "game/stage/side_gauge.h"
#include "game/stage/ui_manager.h"
#include "game/stage/value_indicator.h"

namespace game {

namespace {

// Null passes straight through, so calls can be nested and a gap at any depth gives null. `index`
// must not be negative.
engine::GameObject* Child(engine::GameObject* go, int index) {
  if (!go || index >= go->transform().childCount()) return nullptr;
  return &go->transform().GetChild(index)->gameObject();
}

}  // namespace

engine::GameObject* CardPictureElement(engine::GameObject& character) {
  return Child(Child(Child(&character, 1), 4), 0);
}

void SetCardPicture(engine::GameObject& character, const engine::TexturePtr& texture) {
  engine::GameObject* element = CardPictureElement(character);
  if (!element || !texture) return;
  if (auto* renderer = element->GetComponent<engine::MeshRenderer>()) {
    const engine::MaterialPtr& material = renderer->material();
    if (material && material->mainTexture != texture) material->mainTexture = texture;
  }
}

void Player::Awake() { instance_ = this; }

void Player::Start() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->player = this;
    if (CardManager* cards = CardManager::Instance())
      SetCardPicture(gameObject(), cards->CollectionSearchSprite_AngelDevil(gm->StageNum, 0));
  }
}

void Player::Move_Start() {
  IsStart = true;
  engine::Debug::Log("시작");
}

void Player::Move_End() {
  IsStart = false;
  engine::Debug::Log("멈춰");
}

void Player::AddSideValue(int _value, bool _side) {
  sideValue += _value;
  // The side is settled before CalculateLevel, which compares it with the chosen one. A value of 3
  // that takes -8 becomes -5: the character changes side with a size of 5. Exactly 0 counts as the
  // chosen side.
  if (sideValue < 0 && currentSide == choicedSide) {
    currentSide = !currentSide;
  } else if (sideValue >= 0 && currentSide != choicedSide) {
    // Below level 0, so coming back to the chosen side plays the evolution again even at level 0.
    prevLv = -1;
    currentSide = choicedSide;
  }
  CalculateLevel();
  RefreshGauge();
  if (ValueIndicator* indicator = _valIndicator.get()) {
    indicator->gameObject().SetActive(true);
    indicator->SetIndicator(_side, _value);
  }
}

// Spends the value's size level by level. With thresholds 10, 20, 30, 40 a value of 35 leaves 25,
// then 5, which is under 30: level 2 with 5 on the gauge. When the size passes all thresholds,
// `sideLevel` keeps the value it had.
void Player::CalculateLevel() {
  int g = std::abs(sideValue);
  for (std::size_t k = 0; k < sideExp.size() && k <= static_cast<std::size_t>(kTopLevel); ++k) {
    if (g < sideExp[k]) {
      sideLevel = static_cast<int>(k);
      break;
    }
    // The top level keeps its remainder: the gauge then shows how far past the top it has gone.
    if (k != static_cast<std::size_t>(kTopLevel)) g -= sideExp[k];
  }
  sideGaugeValue = g;
  // The same size means progress on the chosen side and danger on the other. With thresholds 10,
  // 20, 30, 40 and level 3 already reached there, -100 leaves a remainder of 40, which meets entry
  // 3 and loses the run.
  if (currentSide == choicedSide) {
    // `prevLv` holds the highest level already played, so falling from 2 to 1 and climbing back to
    // 2 plays nothing.
    if (prevLv < sideLevel) {
      StartCoroutine(Evolution());
      prevLv = sideLevel;
    }
  } else if (sideLevel == kTopLevel && sideExp.size() > static_cast<std::size_t>(kTopLevel) &&
             sideGaugeValue >= sideExp[kTopLevel] && gameOverCount_ == 0) {
    // A run is lost once: a pad under the stopped character would lose it again every tick.
    StartCoroutine(GameOver());
  }
}

void Player::RefreshGauge() {
  if (SideGauge* gauge = _sideGauge.get()) gauge->SetSlider();
}

engine::Routine Player::Evolution() {
  ++evolutionCount_;
  if (engine::Animator* a = anim.get()) a->SetBool("Evolution", true);
  if (engine::AudioSource* a = audio.get(); a && upSound) a->PlayOneShot(upSound);
  // Chosen once and kept across the waits, so the effect hidden at the end is the one shown here.
  engine::Ref<engine::ParticleSystem> particle = choicedSide ? evoParticle : goodParticle;
  if (engine::ParticleSystem* p = particle.get()) {
    p->gameObject().SetActive(true);
    p->Play();
  }
  co_await engine::WaitForSecondsRealtime{0.1f};
  // Each reference is read again after a wait, since its object may have been destroyed meanwhile.
  // The flag is up for 0.1 s and the particles stay for 1 s in all.
  if (engine::Animator* a = anim.get()) a->SetBool("Evolution", false);
  co_await engine::WaitForSecondsRealtime{0.9f};
  if (engine::ParticleSystem* p = particle.get()) p->gameObject().SetActive(false);
}

void Player::StopRunner() {
  engine::Transform* parent = transform().parent();
  if (Runner* runner = parent ? parent->gameObject().GetComponent<Runner>() : nullptr) runner->SetSpeed(0);
}

engine::Routine Player::GameOver() {
  ++gameOverCount_;
  engine::Debug::Log("Game over");
  StopRunner();
  if (engine::Animator* a = anim.get()) a->Play("Ascension", -1, 0);
  if (GameManager* gm = GameManager::Instance()) gm->Haptic(2);
  // Real time, so the panel's delay does not depend on the game's time scale.
  co_await engine::WaitForSecondsRealtime{1.2f};
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->EndingUITwo, true);
}

void Player::BoostCharacter() {
  // Set before CalculateLevel, which leaves the level alone for the total below: with thresholds
  // 10, 20, 30, 40 the total of 100 leaves 40, which is not under 40. The gauge then reads exactly
  // full.
  sideLevel = kTopLevel;
  currentSide = choicedSide;
  int total = 0;
  for (std::size_t k = 0; k < sideExp.size() && k <= static_cast<std::size_t>(kTopLevel); ++k) total += sideExp[k];
  sideValue = total;
  CalculateLevel();
  RefreshGauge();
  if (ValueIndicator* indicator = _valIndicator.get()) indicator->gameObject().SetActive(false);
  StartCoroutine(Evolution());
}

void Player::ActiveActualImg() {
  currentSide = choicedSide;
  int total = 0;
  for (std::size_t k = 0; k < sideExp.size() && k <= static_cast<std::size_t>(kTopLevel); ++k) total += sideExp[k];
  sideValue = total;
  RefreshGauge();
  sideLevel = kActualImageLevel;
  if (GameManager* gm = GameManager::Instance()) gm->isActualImage = true;
}

// Pad sets `padTimer` to 1 on contact, so the first tick comes on the next physics step and later
// ones a little over a second apart. Off a pad the timer is held at 0.
void Player::FixedUpdate() {
  if (!isOnPad) {
    padTimer = 0;
    return;
  }
  padTimer += world().time.fixedDeltaTime();
  if (padTimer > 1.0f) {
    padTimer = 0;
    AddSideValue(isPadCurrect ? kPadTickValue : -kPadTickValue, padSide);
  }
}

void Player::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() == "FinishWall") HitFinishWall(other.gameObject());
}

void Player::HitFinishWall(engine::GameObject& wall) {
  ++finishWallHitCount;
  // Switched off at once so this wall cannot be hit again while it flies away.
  if (auto* box = wall.GetComponent<engine::BoxCollider>()) box->set_enabled(false);

  const int a = world().random.Range(5, 10);  // 5..9
  const float r = world().random.Range(-0.5f, 0.5f);
  const engine::Vector3 from = transform().position();
  const engine::Vector3 to = wall.transform().position();
  const engine::Vector3 delta = to - from;
  const float length = delta.magnitude();
  // With both at the same point there is no direction; the zero vector avoids a division by zero
  // and the wall spins and fades in place.
  const engine::Vector3 d = length > 0 ? delta / length : engine::Vector3{};
  const float af = static_cast<float>(a);
  // Thrown onward along the line from character to wall: straight ahead with a = 6 it lands 5 * 6
  // = 30 units further on.
  const engine::Vector3 target = to + engine::Vector3{r * d.x * af, 4 * d.y * af, 5 * d.z * af};

  engine::Sequence s = engine::tween::NewSequence(world());
  s.Append(engine::tween::DOMove(wall.transform(), target, 1).SetEase(engine::Ease::OutQuad));
  s.Join(engine::tween::DORotate(wall.transform(), {0, 360, 360}, 1, engine::RotateMode::FullTurns)
             .SetEase(engine::Ease::OutQuad));
  if (auto* renderer = wall.GetComponent<engine::MeshRenderer>())
    s.Join(engine::tween::DOFade(world(), renderer->material(), 0, 1).SetEase(engine::Ease::InQuad));
  // The wall is captured by reference so a scene unload that frees it first ends the tween quietly.
  engine::Ref<engine::GameObject> wallRef = &wall;
  s.OnComplete([wallRef] {
    if (engine::GameObject* w = wallRef.get()) w->world().Destroy(w);
  });
  s.SetTarget(&wall);

  // Each wall costs 2 while the value needed grows by 1. Starting from 10, the first three walls
  // leave 8, 6 and 4 against 2, 3 and 4; the fourth leaves 2 against 5 and stops the runner.
  finishValue -= 2;
  if (finishValue < finishWallHitCount + 1) {
    StopRunner();
    IsRush = false;
  } else if (finishWallHitCount >= kMaxFinishWalls) {
    IsRush = false;
  }
  if (GameManager* gm = GameManager::Instance()) gm->Haptic(0);
}

void Player::HashState(engine::StateHasher& h) const {
  h.Add(IsStart);
  h.Add(IsRush);
  h.Add(isSideSelected);
  h.Add(choicedSide);
  h.Add(currentSide);
  h.Add(sideValue);
  h.Add(sideLevel);
  h.Add(prevLv);
  h.Add(finishWallHitCount);
  h.Add(finishValue);
  h.Add(isOnPad);
  h.Add(padTimer);
}

}  // namespace game
