/*
 * Turns source requests into voices and sums those voices into an output buffer. Apply edits the
 * voice list, matching voices by source; Mix then advances each unpaused voice's position by the
 * frames it produced and drops those that ran out. Positions persist between Mix calls, so a voice
 * continues in the next buffer where it left off.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Apply(const std::vector<AudioRequest>& requests) {
  for (const AudioRequest& r : requests) {
    auto ofSource = [&](const Voice& v) { return v.source == r.source; };
    switch (r.kind) {
      case AudioRequestKind::Play:
        if (!r.clip) break;
        // A one-shot leaves the source's other voices alone; a main voice removes only the earlier
        // main one.
        if (!r.oneShot) std::erase_if(voices_, [&](const Voice& v) { return ofSource(v) && !v.oneShot; });
        voices_.push_back({r.voice, r.source, r.clip, 0.0, r.volume, r.volumeScale, r.pitch, r.loop && !r.oneShot,
                           r.oneShot, false});
        break;
      case AudioRequestKind::Stop:
        std::erase_if(voices_, ofSource);
        break;
      case AudioRequestKind::Pause:
      case AudioRequestKind::Resume:
        for (Voice& v : voices_)
          if (ofSource(v)) v.paused = r.kind == AudioRequestKind::Pause;
        break;
      case AudioRequestKind::SetVolume:
        for (Voice& v : voices_) {
          if (!ofSource(v)) continue;
          v.volume = r.volume;
          v.pitch = r.pitch;
          if (!v.oneShot) v.loop = r.loop;
        }
        break;
    }
  }
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate, float masterVolume) {
  if (!out || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const AudioClip& clip = *v.clip;
    const int length = clip.frameCount();
    const int cc = clip.channels();
    const auto& s = clip.samples();
    // Clip frames advanced per output frame: a 24000 Hz clip at pitch 1.5 into 48000 Hz output
    // steps 0.75.
    const double step = static_cast<double>(v.pitch) * clip.sampleRate() / sampleRate;
    const float gain = v.volume * v.volumeScale * masterVolume;
    for (int f = 0; f < frames && v.position < length; ++f) {
      const int i0 = static_cast<int>(v.position);
      // The last frame blends towards frame 0 in a loop and towards itself otherwise, which keeps
      // the index in range.
      const int i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
      const float t = static_cast<float>(v.position - i0);
      for (int c = 0; c < channels; ++c) {
        // Mono clips feed every channel; a clip with more channels than the output folds its
        // extra channels onto the last one.
        float sample;
        if (cc == 1) {
          sample = s[static_cast<std::size_t>(i0)] * (1 - t) + s[static_cast<std::size_t>(i1)] * t;
        } else {
          // Six clip channels into two outputs: output 0 takes channel 0 and output 1 sums
          // channels 1 to 5.
          const int from = std::min(c, cc - 1);
          const int to = c == channels - 1 ? cc - 1 : from;
          sample = 0;
          for (int k = from; k <= to; ++k)
            sample += s[static_cast<std::size_t>(i0 * cc + k)] * (1 - t) + s[static_cast<std::size_t>(i1 * cc + k)] * t;
        }
        out[static_cast<std::ptrdiff_t>(f) * channels + c] += sample * gain;
      }
      v.position += step;
      // Keeps the overshoot so the loop stays in time: with 100 frames, 100.75 becomes 0.75.
      if (v.loop && v.position >= length) v.position = std::fmod(v.position, static_cast<double>(length));
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.paused && v.position >= v.clip->frameCount(); });
  // Clamped after the voices are summed, so 0.8 + 0.7 comes out as 1.
  for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::HasVoices(std::uint64_t source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

}  // namespace engine
