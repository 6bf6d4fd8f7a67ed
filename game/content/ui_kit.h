#pragma once
// Small builders for the game's screens on the 1080 x 1920 reference canvas: panels, labels and
// buttons with the game's rounded, bright casual look.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::content::ui_kit {

struct Palette {
  static constexpr engine::Color kPanel{0.13f, 0.1f, 0.24f, 0.94f};
  static constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
  static constexpr engine::Color kPrimary{1.0f, 0.72f, 0.25f, 1};
  static constexpr engine::Color kSecondary{0.45f, 0.6f, 1.0f, 1};
  static constexpr engine::Color kMuted{0.55f, 0.52f, 0.65f, 1};
  static constexpr engine::Color kText{1, 1, 1, 1};
};

/// A UI object with an image, anchored at `anchor` (also its pivot), offset and sized in reference pixels.
engine::GameObject* Box(engine::World& world, engine::Transform* parent, std::string name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color);
/// A full-screen dimmed layer.
engine::GameObject* Backdrop(engine::World& world, engine::Transform* parent, std::string name);
/// A text filling `parent`'s rect (inset by `inset`).
engine::Text* Label(engine::World& world, engine::Transform* parent, std::string name, std::string text,
                    int fontSize, engine::Color color = Palette::kText, float inset = 0);
/// A button with a label; `onClick` may be empty (the next screen wires it).
engine::Button* MakeButton(engine::World& world, engine::Transform* parent, std::string name, std::string label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, std::function<void()> onClick = {});

/// A centred panel over a dimmed screen: the root fills its parent (child 0 the backdrop, child 1
/// the body with the title band at its top). Hidden until something opens it.
struct Panel {
  engine::GameObject* root;
  engine::GameObject* body;
};
Panel BuildPanel(engine::World& world, engine::Transform* parent, std::string name, std::string title,
                 engine::Color accent, engine::Vector2 size = {900, 1300});

}  // namespace game::content::ui_kit
