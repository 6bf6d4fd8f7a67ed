/*
 * Works out a control's state on demand from its interactable flag, canvas groups, pointer flags
 * and the event system's selection, and fades a graphic's tint towards that state's colour.
 * Pointer handlers set the flags and, on a press, the selection. Update then compares the wanted
 * colour with the current fade's goal and starts a new fade when they differ, so a state change
 * needs no notification.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::StateAt(gameObject()).interactable;
}

// The order of the tests decides: a pressed control whose pointer slides off falls back to
// Selected, since the press also selected it, and shows Pressed again if the pointer returns
// before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  EventSystem* es = EventSystem::current(world());
  if (es && es->currentSelectedGameObject() == &gameObject()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current(world())) es->SetSelectedGameObject(&gameObject());
}

Color Selectable::TintFor(SelectionState state) const {
  Color c;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  return c * colors.colorMultiplier;
}

void Selectable::UpdateTint(bool instant) {
  if (!target_) target_ = GetComponent<Graphic>();  // the graphic may be added after the control
  Graphic* g = target_.get();
  if (!g || transition != Transition::ColorTint) return;
  const Color goal = TintFor(currentSelectionState());
  if (!tinted_ || !(goal == fadeTo_)) {
    // A fade cut short continues from the colour now shown, so the tint does not jump; the very
    // first tint starts at its goal.
    fadeFrom_ = tinted_ ? g->tintColor() : goal;
    fadeTo_ = goal;
    fadeElapsed_ = 0;
    tinted_ = true;
  }
  // Instant adds the whole duration so that later updates find the fade finished instead of
  // starting it over.
  fadeElapsed_ += instant ? colors.fadeDuration : world().time.unscaledDeltaTime();
  const float t = instant || colors.fadeDuration <= 0 ? 1.0f : fadeElapsed_ / colors.fadeDuration;
  g->set_tintColor(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(true); }

void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
}

void Selectable::Update() { UpdateTint(false); }

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  Select();
  pointerDown_ = true;
}

// There is no interactable check here: a control disabled during the press must still let go of
// it.
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != 0) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::HashState(StateHasher& h) const { h.Add(interactable_); }

}  // namespace engine
