/*
 * Builds the notice for an ad that failed to load and registers its builder as the "AD_LoadFailed"
 * template in the world's resources. The tree is a root with two children: a half-transparent
 * backdrop that fills it, and a panel that holds the message text.
 */
#include "game/content/ad_panels.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_utility.h"

namespace game::content {
namespace {

// Above every screen of the game, so the notice is never hidden behind a panel.
constexpr int kNoticeSortingOrder = 100;

// With the anchors on the parent's corners, a size delta of zero makes the rect exactly as large
// as its parent and lets it follow later size changes.
void Stretch(engine::RectTransform& rect) {
  rect.set_anchorMin({0.0f, 0.0f});
  rect.set_anchorMax({1.0f, 1.0f});
  rect.set_anchoredPosition({0.0f, 0.0f});
  rect.set_sizeDelta({0.0f, 0.0f});
}

engine::GameObject* BuildLoadFailedPanel(engine::World& world, engine::Transform* parent) {
  namespace ui = engine::ui;
  // Without a parent the notice needs a canvas of its own to be drawn on.
  engine::GameObject* root = parent ? ui::CreateUIObject(world, "AD_LoadFailed", parent)
                                    : ui::CreateCanvas(world, "AD_LoadFailed");
  if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->sortingOrder = kNoticeSortingOrder;
  // A root that is its own canvas has no parent rect to fill, so only a nested one is stretched.
  if (auto* rect = ui::RectOf(root); rect && parent) Stretch(*rect);

  engine::GameObject* backdrop = ui::CreateUIObject(world, "Backdrop", &root->transform());
  Stretch(*ui::RectOf(backdrop));
  backdrop->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));

  engine::GameObject* panel = ui::CreateUIObject(world, "Panel", &root->transform());
  ui::RectOf(panel)->set_sizeDelta({800.0f, 360.0f});
  panel->AddComponent<engine::Image>()->set_color(engine::Color(0.12f, 0.1f, 0.2f, 0.95f));

  engine::GameObject* message = ui::CreateUIObject(world, "Message", &panel->transform());
  engine::RectTransform* messageRect = ui::RectOf(message);
  Stretch(*messageRect);
  // On stretched anchors a negative delta shrinks the rect: in the 800 by 360 panel the text gets
  // 740 by 300.
  messageRect->set_sizeDelta({-60.0f, -60.0f});
  auto* text = message->AddComponent<engine::Text>();
  text->set_text(kLoadFailedPanelText);
  text->set_fontSize(44);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->set_color(engine::Color::white());
  return root;
}

}  // namespace

void RegisterAdTemplates(engine::World& world) {
  world.resources.Register(engine::MakePrefab("AD_LoadFailed", BuildLoadFailedPanel));
}

}  // namespace game::content
