/*
 * Feeds an SDL audio device from the engine's mixer. Pump, on the main thread, queues the world's
 * requests under a mutex; Fill, on SDL's audio thread, takes them, applies them and mixes the next
 * buffer.
 */
#include "app/desktop/audio_device.h"

#include <cstring>

#include "engine/audio/audio_output.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace app::desktop {

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Debug::LogWarning(fmt::format("No sound: {}", SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels_);
  want.samples = 1024;
  want.callback = &AudioDevice::Fill;
  want.userdata = this;
  // SDL may choose another rate or channel count, but not another format, so Fill can rely on
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    engine::Debug::LogWarning(fmt::format("No sound: {}", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = have.freq;
  channels_ = have.channels;
  // Devices open paused. Fill reads the rate and channels without a lock, so they are stored
  // before it starts.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_ == 0) return;
  // Closing waits for a running callback, so the mixer is never used after this.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Pump(engine::World& world) {
  // Drained even without a device, so that requests do not pile up.
  std::vector<engine::AudioRequest> requests = engine::AudioOutput::Of(world).Drain();
  if (device_ == 0 || requests.empty()) return;
  std::lock_guard lock(mutex_);
  pending_.insert(pending_.end(), std::make_move_iterator(requests.begin()), std::make_move_iterator(requests.end()));
}

void AudioDevice::Fill(void* self, Uint8* stream, int length) {
  auto& device = *static_cast<AudioDevice*>(self);
  std::vector<engine::AudioRequest> requests;
  {
    std::lock_guard lock(device.mutex_);
    requests.swap(device.pending_);
  }
  if (!requests.empty()) device.mixer_.Apply(requests);
  // One frame holds a sample per channel: 8192 bytes / 4 / 2 channels = 1024 frames.
  const int frames = length / static_cast<int>(sizeof(float)) / device.channels_;
  device.mixer_.Mix(reinterpret_cast<float*>(stream), frames, device.channels_, device.sampleRate_);
}

}  // namespace app::desktop
