#pragma once
// A headless world with one canvas and an event system, and builders for the elements the UI
// tests place on it. Canvas units equal screen pixels at the default 1080 x 1920 screen.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"
#include "tests/support/headless_world.h"

namespace ui_testing {

using namespace engine;

struct UiFixture {
  testing_support::HeadlessWorld w;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  explicit UiFixture(int width = 1080, int height = 1920) {
    w->screen = {width, height};
    canvasObject = ui::CreateCanvas(w.world());
    canvas = canvasObject->GetComponent<Canvas>();
    events = w->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  }

  RectTransform& root() { return *ui::RectOf(canvasObject); }

  /// A point-anchored element centred on its parent's centre plus `offset`.
  RectTransform& Box(const std::string& name, Vector2 offset, Vector2 size, Transform* parent = nullptr) {
    RectTransform* rt = ui::RectOf(ui::CreateUIObject(w.world(), name, parent ? parent : &root()));
    rt->set_anchoredPosition(offset);
    rt->set_sizeDelta(size);
    return *rt;
  }

  Image& Picture(const std::string& name, Vector2 offset, Vector2 size, Transform* parent = nullptr) {
    return *Box(name, offset, size, parent).gameObject().AddComponent<Image>();
  }

  Button& MakeButton(const std::string& name, Vector2 offset, Vector2 size, Transform* parent = nullptr) {
    Image& image = Picture(name, offset, size, parent);
    return *image.gameObject().AddComponent<Button>();
  }

  /// The centre of the screen: the canvas centre.
  Vector2 centre() { return {w->screen.width / 2.0f, w->screen.height / 2.0f}; }
};

}  // namespace ui_testing
