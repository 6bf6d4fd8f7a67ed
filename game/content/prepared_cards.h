#pragma once
// The cards' pictures, set up once per run when the game scene first prepares and shared by every
// later scene. Each picture is painted when a screen first shows it; with `paintAhead` the rest
// are painted on background threads from then on, so opening a collection screen later does not
// wait for its pictures (the window does this; headless runs paint only what they read).
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "game/content/art/card_art.h"
#include "game/content/card_content.h"

namespace game {

class PreparedCards {
 public:
  explicit PreparedCards(CardDesignData design, bool paintAhead = false)
      : design_(std::move(design)), paintAhead_(paintAhead) {}
  PreparedCards(const PreparedCards&) = delete;
  PreparedCards& operator=(const PreparedCards&) = delete;
  ~PreparedCards() {
    stop_ = true;
    if (painter_.joinable()) painter_.join();
  }

  /// The cards; the first call sets them up (reporting its progress, 0 to 1), a call meanwhile
  /// from another thread waits for it, later calls return at once.
  std::shared_ptr<const CardContent> Get(const std::function<void(float)>& progress = {}) {
    std::lock_guard lock(mutex_);
    if (!content_ && design_) {
      content_ = std::make_shared<const CardContent>(CardContent::Prepare(std::move(*design_), progress));
      design_.reset();
      if (paintAhead_) StartPaintingAhead();
    } else if (progress) {
      progress(1.0f);
    }
    return content_;
  }

 private:
  void StartPaintingAhead() {
    // Half the cores at most: the game's own frames keep the rest.
    const std::size_t workers = std::max<std::size_t>(1, art::PaintingThreads() / 2);
    if (art::PaintingThreads() <= 1) return;  // one core: paint on first use only
    try {
      painter_ = std::thread([content = content_, workers, stop = &stop_] {
        art::PaintAll(content->art.All(), workers, stop);
      });
    } catch (const std::system_error&) {
      // No thread to be had: every picture is still painted when first shown.
    }
  }

  std::mutex mutex_;
  std::optional<CardDesignData> design_;
  std::shared_ptr<const CardContent> content_;
  bool paintAhead_;
  std::atomic<bool> stop_{false};
  std::thread painter_;
};

}  // namespace game
