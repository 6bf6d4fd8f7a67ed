/*
 * Plays clips by posting requests to the world's AudioOutput while keeping its own estimate of
 * what is sounding. No answer comes back from the mixer, so Update advances position_ by elapsed
 * time and decides when the main clip has ended, and oneShotsEnd_ holds the time the last one-shot
 * should finish. The sent fields remember settings already posted, so Update posts new ones only
 * when something differs. Enabling may start playback and disabling stops it.
 */
#include "engine/audio/audio_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/render/playback_log.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(fmt::format("AudioSource on '{}' is disabled or inactive; {} ignored", gameObject().name(), what));
    return false;
  }
  return true;
}

float AudioSource::SentVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
float AudioSource::SentPitch() const { return std::clamp(pitch, 0.0f, 3.0f); }

bool AudioSource::MayBeSounding() const {
  // One-shots have no flag of their own, only the latest expected end in real time.
  return playing_ || paused_ || world().time.realtimeSinceStartup() < oneShotsEnd_;
}

void AudioSource::Send(AudioRequest request) {
  const ObjectId id = this->id();
  // Index in the high 32 bits, generation in the low ones, so a reused index with a new generation
  // counts as another source.
  request.source = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  request.frame = world().time.frameCount();
  AudioOutput::Of(world()).Post(std::move(request));
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Debug::LogWarning(fmt::format("AudioSource on '{}' has no clip to play", gameObject().name()));
    return;
  }
  AudioOutput& out = AudioOutput::Of(world());
  voice_ = out.NewVoiceId();
  // Stored here so that the next Update does not post the same settings again.
  sentVolume_ = SentVolume();
  sentPitch_ = SentPitch();
  sentLoop_ = loop;
  AudioRequest r;
  r.kind = AudioRequestKind::Play;
  r.voice = voice_;
  r.clip = clip;
  r.volume = sentVolume_;
  r.pitch = sentPitch_;
  r.loop = loop;
  Send(std::move(r));
  playing_ = true;
  paused_ = false;
  position_ = 0;
  PlaybackLog::Record(world(), PlaybackKind::SoundPlay, gameObject().name(), clip->name());
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Debug::LogWarning(fmt::format("AudioSource on '{}': PlayOneShot was given no clip", gameObject().name()));
    return;
  }
  AudioRequest r;
  r.kind = AudioRequestKind::Play;
  r.voice = AudioOutput::Of(world()).NewVoiceId();
  r.clip = oneShot;
  r.volume = SentVolume();
  r.volumeScale = std::max(volumeScale, 0.0f);
  const float speed = SentPitch();
  r.pitch = speed;
  r.oneShot = true;
  Send(std::move(r));
  // A 2 s clip at pitch 0.5 is expected to last 4 s. Pitch 0 is left out to avoid dividing by
  // zero, and max keeps a short one-shot from cutting the estimate for a longer one.
  if (speed > 0) oneShotsEnd_ = std::max(oneShotsEnd_, world().time.realtimeSinceStartup() + oneShot->length() / speed);
  PlaybackLog::Record(world(), PlaybackKind::SoundOneShot, gameObject().name(), oneShot->name());
}

void AudioSource::Stop() {
  // With nothing sounding, no request is posted and no stop is recorded, so OnDisable can call
  // this unconditionally.
  if (!MayBeSounding()) return;
  AudioRequest r;
  r.kind = AudioRequestKind::Stop;
  Send(std::move(r));
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShotsEnd_ = 0;
  PlaybackLog::Record(world(), PlaybackKind::SoundStop, gameObject().name(), clip ? clip->name() : std::string());
}

void AudioSource::Pause() {
  if (!playing_) return;
  AudioRequest r;
  r.kind = AudioRequestKind::Pause;
  Send(std::move(r));
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  AudioRequest r;
  r.kind = AudioRequestKind::Resume;
  Send(std::move(r));
  playing_ = true;
  paused_ = false;
}

void AudioSource::Update() {
  if (playing_ && clip) {
    // Pitch scales the advance as in the mixer: 0.1 s at pitch 2 moves 0.2 s.
    position_ += world().time.unscaledDeltaTime() * SentPitch();
    const float length = clip->length();
    if (position_ >= length) {
      // Looping over a 2 s clip turns 2.3 into 0.3. An empty clip takes the other branch, since
      // fmod by 0 gives NaN.
      if (loop && length > 0) position_ = std::fmod(position_, length);
      else {
        // The mixer ends the voice by itself when it runs out of samples.
        playing_ = false;
        position_ = 0;
      }
    }
  }
  if (!MayBeSounding()) return;
  const float v = SentVolume(), p = SentPitch();
  if (v != sentVolume_ || p != sentPitch_ || loop != sentLoop_) {
    sentVolume_ = v;
    sentPitch_ = p;
    sentLoop_ = loop;
    AudioRequest r;
    r.kind = AudioRequestKind::SetVolume;
    r.volume = v;
    r.pitch = p;
    r.loop = loop;
    Send(std::move(r));
  }
}

void AudioSource::OnEnable() {
  // Runs at each enabling, not only the first; testing the clip here avoids Play's warning.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

GameObject* AudioSource::PlayClipAtPoint(World& world, const AudioClipPtr& clip, Vector3 position, float volume) {
  if (!clip) {
    Debug::LogWarning("AudioSource::PlayClipAtPoint was given no clip");
    return nullptr;
  }
  GameObject* go = world.CreateGameObject("One shot audio");
  go->transform().set_position(position);
  // Played from OnEnable, so it also works inside a template or scene build.
  auto* source = go->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->playOnAwake = true;
  // Covers the case where OnEnable already ran inside AddComponent, before the clip was set; the
  // isPlaying test prevents a second start.
  if (!source->isPlaying() && source->isActiveAndEnabled()) source->Play();
  world.Destroy(go, clip->length());
  return go;
}

void AudioSource::HashState(StateHasher& h) const {
  h.Add(playing_);
  h.Add(paused_);
  h.Add(position_);
}

}  // namespace engine
