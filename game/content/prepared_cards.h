#pragma once
// The cards' pictures, painted once per run when the game scene first prepares (on the loader's
// worker thread, so the loading bar shows the painting) and shared by every later scene.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "game/content/card_content.h"

namespace game {

class PreparedCards {
 public:
  explicit PreparedCards(CardDesignData design) : design_(std::move(design)) {}

  /// The painted cards; the first call paints them (reporting its progress, 0 to 1), a call
  /// meanwhile from another thread waits for it, later calls return at once.
  std::shared_ptr<const CardContent> Get(const std::function<void(float)>& progress = {}) {
    std::lock_guard lock(mutex_);
    if (!content_ && design_) {
      content_ = std::make_shared<const CardContent>(CardContent::Prepare(std::move(*design_), progress));
      design_.reset();
    } else if (progress) {
      progress(1.0f);
    }
    return content_;
  }

 private:
  std::mutex mutex_;
  std::optional<CardDesignData> design_;
  std::shared_ptr<const CardContent> content_;
};

}  // namespace game
