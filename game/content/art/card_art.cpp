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

CardArtSet GenerateCardArt(const CardDesignData& design, const std::function<void(float)>& progress) {
  // Each girl's twelve cards are independent, so they are painted side by side; the result does
  // not depend on the order the threads finish in.
  CardArtSet set;
  set.girls.resize(design.girls.size());
  set.specialLines.resize(design.specialLines.size());
  auto paintGirl = [&](std::size_t i) {
    const GirlDesign& g = design.girls[i];
    GirlCardArt& out = set.girls[i];
    out.basic = PaintCard({g.name, g.look, CardFamily::Basic, 0});
    for (int level = 1; level <= 3; ++level)
      out.line[static_cast<std::size_t>(level - 1)] = PaintCard({g.name, g.look, CardFamily::Basic, level});
    for (int level = 1; level <= 4; ++level) {
      out.angel[static_cast<std::size_t>(level - 1)] = PaintCard({g.name, g.look, CardFamily::Angel, level});
      out.devil[static_cast<std::size_t>(level - 1)] = PaintCard({g.name, g.look, CardFamily::Devil, level});
    }
  };
  auto paintSpecial = [&](std::size_t i) {
    const SpecialLineDesign& s = design.specialLines[i];
    for (int level = 0; level <= 3; ++level)
      set.specialLines[i][static_cast<std::size_t>(level)] = PaintCard({s.name, s.look, CardFamily::Special, level});
  };

  const std::size_t jobs = design.girls.size() + design.specialLines.size();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  const std::size_t workers = 1;  // a web build without threads paints on this one
#else
  const std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(jobs, std::thread::hardware_concurrency()));
#endif
  std::atomic<std::size_t> next{0};
  std::mutex progressMutex;
  std::size_t finished = 0;
  auto work = [&] {
    for (std::size_t job = next++; job < jobs; job = next++) {
      if (job < design.girls.size()) paintGirl(job);
      else paintSpecial(job - design.girls.size());
      if (progress) {
        // Under the lock, so the share heard only ever rises.
        std::lock_guard lock(progressMutex);
        progress(static_cast<float>(++finished) / static_cast<float>(jobs + 1));
      }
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

  for (int level = 0; level <= 4; ++level) set.frames.push_back(PaintFrame(level));
  if (progress) progress(1.0f);
  return set;
}

}  // namespace game::art
