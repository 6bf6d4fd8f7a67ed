#pragma once
// Plays clips from an object. Play() plays `clip` as the source's main voice (isPlaying follows
// it, in real time: audio ignores the time scale); PlayOneShot() layers extra sounds that
// neither replace it nor show in isPlaying. Every call becomes a request on the world's
// AudioOutput and an entry in its PlaybackLog.
//
// Disabling the source, deactivating or destroying its object stops everything it plays; once
// it is destroyed it posts nothing more. Activating it plays `clip` when playOnAwake is on.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/math/vector.h"

namespace engine {

class World;
struct AudioRequest;

class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  /// 0..1 (values outside are clamped when sent).
  float volume = 1.0f;
  /// Playback speed 0..3 (clamped when sent); changes the length heard.
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  /// Starts `clip` from the beginning (a warning and nothing else without a clip, or on a
  /// source that is not active and enabled).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// The main voice is playing (not paused, not finished).
  bool isPlaying() const { return playing_; }
  /// Seconds into the main clip.
  float time() const { return position_; }
  /// Plays `clip` once over whatever is playing, at volume * volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  /// Plays a clip once at a world position from a temporary object that removes itself when
  /// the clip is over (in game time). Returns that object (null without a clip).
  static GameObject* PlayClipAtPoint(World& world, const AudioClipPtr& clip, Vector3 position, float volume = 1.0f);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& hasher) const override;

 private:
  bool CanPlay(const char* what) const;
  void Send(AudioRequest request);
  float SentVolume() const;
  float SentPitch() const;
  bool MayBeSounding() const;

  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0;
  std::uint64_t voice_ = 0;
  double oneShotsEnd_ = 0;  // real time when the last one-shot ends
  float sentVolume_ = 1;
  float sentPitch_ = 1;
  bool sentLoop_ = false;
};

}  // namespace engine
