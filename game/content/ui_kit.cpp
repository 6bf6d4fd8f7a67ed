/*
 * Builds UI objects in code from a few nested helpers: Box and Backdrop make coloured images,
 * Label adds text, and MakeButton and BuildPanel combine them. Sizes and offsets are in canvas
 * units, and later siblings are meant to draw over earlier ones, so the order of creation matters.
 */
#include "game/content/ui_kit.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_utility.h"

namespace game::content::ui_kit {

engine::GameObject* Box(engine::World& world, engine::Transform* parent, std::string name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color) {
  engine::GameObject* go = engine::ui::CreateUIObject(world, std::move(name), parent);
  engine::RectTransform* rect = engine::ui::RectOf(go);
  // Both anchors are the same point, so sizeDelta is the actual size and not a difference from the
  // parent's. With the pivot there too, position is the gap between matching points: anchor {0.5,
  // 1} and y = -40 put the box's top edge 40 below its parent's.
  rect->SetAnchors(anchor, anchor);
  rect->set_pivot(anchor);
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(position);
  go->AddComponent<engine::Image>()->set_color(color);
  return go;
}

engine::GameObject* Backdrop(engine::World& world, engine::Transform* parent, std::string name) {
  engine::GameObject* go = engine::ui::CreateUIObject(world, std::move(name), parent);
  engine::ui::RectOf(go)->FillParent();
  go->AddComponent<engine::Image>()->set_color(Palette::kBackdrop);
  return go;
}

engine::Text* Label(engine::World& world, engine::Transform* parent, std::string name, std::string text,
                    int fontSize, engine::Color color, float inset) {
  engine::GameObject* go = engine::ui::CreateUIObject(world, std::move(name), parent);
  engine::RectTransform* rect = engine::ui::RectOf(go);
  rect->FillParent();
  // On a stretched rect sizeDelta is relative to the parent, so an inset of 8 gives -16 on each
  // axis, 8 per side. It has to follow FillParent, which sets the rect to the parent's size.
  rect->set_sizeDelta({-2 * inset, -2 * inset});
  auto* label = go->AddComponent<engine::Text>();
  label->set_text(std::move(text));
  label->set_fontSize(fontSize);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->set_color(color);
  return label;
}

engine::Button* MakeButton(engine::World& world, engine::Transform* parent, std::string name, std::string label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, std::function<void()> onClick) {
  engine::GameObject* go = Box(world, parent, std::move(name), anchor, position, size, color);
  // A darker lip under the face gives the button its pressable, raised look.
  engine::GameObject* lip = Box(world, &go->transform(), "Lip", {0.5f, 0}, {0, -10}, {size.x, 14},
                                engine::Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a});
  (void)lip;
  // Added after the lip so that the text lies above it. The font follows the button's height and
  // is cut to a whole number: a height of 110 gives 39.
  Label(world, &go->transform(), "Label", std::move(label), static_cast<int>(size.y * 0.36f), Palette::kText, 8);
  auto* button = go->AddComponent<engine::Button>();
  // Calling an empty std::function throws, so a listener is added only when there is something to
  // call.
  if (onClick) button->onClick.Add(engine::Delegate<>::Bound(button, std::move(onClick)));
  return button;
}

Panel BuildPanel(engine::World& w, engine::Transform* parent, std::string name, std::string title, engine::Color accent,
                 engine::Vector2 size) {
  engine::GameObject* root = engine::ui::CreateUIObject(w, std::move(name), parent);
  engine::ui::RectOf(root)->FillParent();
  Backdrop(w, &root->transform(), "Backdrop");
  engine::GameObject* body = Box(w, &root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, size, Palette::kPanel);
  // At the default size the band is 820 wide, leaving 40 on each side, and covers 40 to 190 below
  // the panel's top. Content added to the body should start below that.
  engine::GameObject* band = Box(w, &body->transform(), "TitleBand", {0.5f, 1}, {0, -40}, {size.x - 80, 150}, accent);
  Label(w, &band->transform(), "Title", std::move(title), 72);
  // Switching off the root hides backdrop and body together, so opening the panel means activating
  // root, not body.
  root->SetActive(false);
  return {root, body};
}

}  // namespace game::content::ui_kit
