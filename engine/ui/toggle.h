#pragma once
// An on/off control: a click flips isOn and raises onValueChanged. Its checkmark graphic is
// shown only while on (its tint alpha goes to 0 when off).
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* graphic() const { return graphic_.get(); }
  void set_graphic(Graphic* checkmark);

  void OnEnable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void HashState(StateHasher& h) const override;

 private:
  void Set(bool on, bool notify);
  void ShowCheckmark();
  Ref<Graphic> graphic_;
  bool isOn_ = true;
};

}  // namespace engine
