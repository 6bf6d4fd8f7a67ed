/*
 * Holds a bounded queue of audio requests behind a mutex, together with the count of those
 * discarded.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

AudioOutput& AudioOutput::Of(World& world) {
  if (auto* out = world.GetSystem<AudioOutput>()) return *out;
  return world.AddSystem<AudioOutput>();
}

void AudioOutput::Post(AudioRequest request) {
  std::lock_guard lock(mutex_);
  // Without this exit the loop below would call pop_front on an empty queue, which is undefined,
  // as size() >= 0 holds even then.
  if (capacity_ == 0) {
    ++dropped_;
    return;
  }
  while (queue_.size() >= capacity_) {
    queue_.pop_front();
    ++dropped_;
  }
  queue_.push_back(std::move(request));
}

std::vector<AudioRequest> AudioOutput::Drain() {
  std::deque<AudioRequest> taken;
  {
    // Swapping keeps the lock short: the requests are moved into the vector after it is released.
    std::lock_guard lock(mutex_);
    taken.swap(queue_);
  }
  return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

std::size_t AudioOutput::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

std::size_t AudioOutput::capacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void AudioOutput::set_capacity(std::size_t capacity) {
  std::lock_guard lock(mutex_);
  capacity_ = capacity;
  while (queue_.size() > capacity_) {
    queue_.pop_front();
    ++dropped_;
  }
}

std::uint64_t AudioOutput::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void AudioOutput::set_volume(float volume) { volume_.store(std::clamp(volume, 0.0f, 1.0f)); }

}  // namespace engine
