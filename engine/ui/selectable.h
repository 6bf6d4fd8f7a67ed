#pragma once
// The base of the controls (Button, Toggle, Slider): whether it can be used, and a colour tint
// on its target graphic that follows its state. It is interactable when its own flag is set and
// every canvas group above allows interaction; otherwise it shows the disabled colour and its
// controls ignore the pointer (it still blocks what lies below it, as any raycast target does).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  /// Seconds of real time a change of tint takes.
  float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }
  /// Own flag, and every enabled canvas group above allows interaction.
  bool IsInteractable() const;
  /// The graphic the tint goes to; the graphic on the same object unless set.
  Graphic* targetGraphic() const { return target_.get(); }
  void set_targetGraphic(Graphic* graphic) { target_ = graphic; }

  SelectionState currentSelectionState() const;
  /// Makes this the event system's selected object.
  void Select();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void HashState(StateHasher& h) const override;

 protected:
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

 private:
  Color TintFor(SelectionState state) const;
  void UpdateTint(bool instant);

  Ref<Graphic> target_;
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  float fadeElapsed_ = 0;
  bool tinted_ = false;
};

}  // namespace engine
