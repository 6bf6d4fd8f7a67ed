#include "game/content/art/card_art.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "game/content/art/card_painter.h"

namespace game::art {

std::vector<engine::TexturePtr> CardArtSet::All() const {
  std::vector<engine::TexturePtr> all;
  for (const GirlCardArt& g : girls) {
    all.push_back(g.basic);
    all.insert(all.end(), g.line.begin(), g.line.end());
    all.insert(all.end(), g.angel.begin(), g.angel.end());
    all.insert(all.end(), g.devil.begin(), g.devil.end());
  }
  for (const auto& line : specialLines) all.insert(all.end(), line.begin(), line.end());
  all.insert(all.end(), frames.begin(), frames.end());
  return all;
}

CardArtSet GenerateCardArt(const CardDesignData& design) {
  CardArtSet set;
  set.girls.resize(design.girls.size());
  for (std::size_t i = 0; i < design.girls.size(); ++i) {
    const GirlDesign& g = design.girls[i];
    GirlCardArt& out = set.girls[i];
    out.basic = CardPicture({g.name, g.look, CardFamily::Basic, 0});
    for (int level = 1; level <= 3; ++level)
      out.line[static_cast<std::size_t>(level - 1)] = CardPicture({g.name, g.look, CardFamily::Basic, level});
    for (int level = 1; level <= 4; ++level) {
      out.angel[static_cast<std::size_t>(level - 1)] = CardPicture({g.name, g.look, CardFamily::Angel, level});
      out.devil[static_cast<std::size_t>(level - 1)] = CardPicture({g.name, g.look, CardFamily::Devil, level});
    }
  }
  set.specialLines.resize(design.specialLines.size());
  for (std::size_t i = 0; i < design.specialLines.size(); ++i) {
    const SpecialLineDesign& s = design.specialLines[i];
    for (int level = 0; level <= 3; ++level)
      set.specialLines[i][static_cast<std::size_t>(level)] = CardPicture({s.name, s.look, CardFamily::Special, level});
  }
  for (int level = 0; level <= 4; ++level) set.frames.push_back(FramePicture(level));
  return set;
}

void PaintAll(const std::vector<engine::TexturePtr>& pictures, std::size_t workers, const std::atomic<bool>* stop) {
  // The pictures are independent, so they are painted side by side; each is the same picture
  // whichever thread paints it, and one the game asks for meanwhile is waited for, not repainted.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  workers = 1;  // a web build without threads paints on this one
#endif
  workers = std::max<std::size_t>(1, std::min(workers, pictures.size()));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < pictures.size(); i = next++) {
      if (stop && stop->load(std::memory_order_relaxed)) return;
      if (pictures[i]) pictures[i]->EnsurePainted();
    }
  };
  std::vector<std::thread> threads;
  try {
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones running and this one share the rest.
  }
  work();
  for (std::thread& t : threads) t.join();
}

std::size_t PaintingThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace game::art
