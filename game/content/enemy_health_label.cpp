/*
 * Copies an enemy's health into its label late in the frame, rewriting the text only when the
 * number has changed.
 */
#include "game/content/enemy_health_label.h"

#include <string>

namespace game::content {

void EnemyHealthLabel::LateUpdate() {
  Enemy* e = enemy.get();
  engine::TextMesh* text = label.get();
  if (!e || !text || e->_health == shown_) return;
  shown_ = e->_health;
  text->text = std::to_string(shown_);
}

}  // namespace game::content
