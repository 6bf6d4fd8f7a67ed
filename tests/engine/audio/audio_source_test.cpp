// Audio sources: requests to the output, the playback log, lifetime, and mixing the requests.
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/core/ref.h"
#include "engine/render/playback_log.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

struct AudioSourceTest : ::testing::Test {
  HeadlessWorld w;
  // Declared before the clips, which are made from it.
  AudioSynth synth;
  AudioClipPtr music = synth.Tone("music", Waveform::Triangle, 220, 0.5f, {0, 0, 1, 0});  // steady level 0.8
  AudioClipPtr coin = synth.CoinBlip("coin");
  AudioOutput& out = AudioOutput::Of(w.world());
  PlaybackLog& log = PlaybackLog::Of(w.world());

  // The fields are filled in while the build scope is open. With playOnAwake off, a request in the
  // output comes from a call the test made itself.
  AudioSource* MakeSource(const char* name, AudioClipPtr clip = nullptr, bool loop = false) {
    World::BuildScope scope(w.world());
    auto* s = w->CreateGameObject(name)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->playOnAwake = false;
    return s;
  }
  // Largest absolute sample, or 0 for an empty buffer.
  float Peak(const std::vector<float>& buffer) {
    float p = 0;
    for (float s : buffer) p = std::max(p, std::fabs(s));
    return p;
  }
};

}  // namespace

TEST_F(AudioSourceTest, PlayAndPlayOneShotAreRequestedAndRecorded) {
  AudioSource* s = MakeSource("Runner", music);
  s->volume = 0.5f;
  s->pitch = 2.0f;
  s->Play();
  s->PlayOneShot(coin, 0.4f);
  EXPECT_TRUE(log.Contains(PlaybackKind::SoundPlay, "Runner", "music"));
  EXPECT_TRUE(log.Contains(PlaybackKind::SoundOneShot, "Runner", "coin"));
  // Drain hands over the waiting requests in posting order and leaves the queue empty.
  const auto requests = out.Drain();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, AudioRequestKind::Play);
  EXPECT_EQ(requests[0].clip, music);
  EXPECT_FALSE(requests[0].oneShot);
  EXPECT_EQ(requests[0].volume, 0.5f);
  EXPECT_EQ(requests[0].pitch, 2.0f);
  EXPECT_TRUE(requests[1].oneShot);
  EXPECT_EQ(requests[1].volumeScale, 0.4f);
  // Both sounds share a source but have separate voices, so a one-shot can sound over the main
  // clip.
  EXPECT_EQ(requests[0].source, requests[1].source);
  EXPECT_NE(requests[0].voice, requests[1].voice);
  EXPECT_EQ(out.pending(), 0u);

  // The main clip plays for its length over the pitch, in real time, paused game or not.
  EXPECT_TRUE(s->isPlaying());
  // The clip lasts 0.5 s and the pitch is 2, so it ends after 0.25 s: still playing at 0.2 s, over
  // at 0.3 s.
  w->time.set_timeScale(0);
  w.StepSeconds(0.2);
  EXPECT_TRUE(s->isPlaying());
  w.StepSeconds(0.1);
  EXPECT_FALSE(s->isPlaying());

  // Volume and mute changes while sounding go out once.
  s->loop = true;
  s->Play();
  // Discards the Play request, so that what is drained later comes from the mute alone.
  out.Drain();
  s->mute = true;
  w.StepFrames(3);
  const auto changes = out.Drain();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].kind, AudioRequestKind::SetVolume);
  // Mute goes out as volume 0, although the source's own volume is still 0.5.
  EXPECT_EQ(changes[0].volume, 0.0f);
}

TEST_F(AudioSourceTest, ASourceOnADestroyedObjectPostsNothingFurther) {
  // Looping, so the sound cannot end by itself and the Stop must come from the destruction.
  AudioSource* s = MakeSource("Gate", music, true);
  Ref<AudioSource> ref(s);
  s->Play();
  w.StepFrame();
  out.Drain();
  w->Destroy(&s->gameObject());
  // The destruction is carried out by this frame. The raw pointer must not be used afterwards,
  // whereas the Ref reads null.
  w.StepFrame();
  const auto last = out.Drain();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].kind, AudioRequestKind::Stop) << "its sound ends with it";
  EXPECT_TRUE(log.Contains(PlaybackKind::SoundStop, "Gate", "music"));
  EXPECT_EQ(ref.get(), nullptr);
  w.StepFrames(30);
  EXPECT_EQ(out.pending(), 0u);

  // Not active, or nothing to play: a warning and no request.
  AudioSource* idle = MakeSource("Idle");
  idle->Play();
  idle->PlayOneShot(nullptr);
  // With a clip in place, being disabled is the one reason left to refuse Play.
  idle->clip = music;
  idle->set_enabled(false);
  idle->Play();
  EXPECT_EQ(out.pending(), 0u);
  EXPECT_TRUE(w.log().ContainsFragment("AudioSource on 'Idle' has no clip to play"));
  EXPECT_TRUE(w.log().ContainsFragment("AudioSource on 'Idle' is disabled or inactive; Play ignored"));

  // The temporary object of PlayClipAtPoint removes itself once the clip is over.
  GameObject* temp = AudioSource::PlayClipAtPoint(w.world(), coin, {1, 2, 3});
  ASSERT_NE(temp, nullptr);
  Ref<GameObject> tempRef(temp);
  EXPECT_TRUE(log.Contains(PlaybackKind::SoundPlay, "One shot audio", "coin"));
  // The extra 0.05 s is three frames, which leaves time for the removal after the clip ends.
  w.StepSeconds(coin->length() + 0.05);
  EXPECT_EQ(tempRef.get(), nullptr);
}

TEST_F(AudioSourceTest, TheMixerPlaysWhatWasRequested) {
  AudioSource* s = MakeSource("Band", music, true);
  AudioMixer mixer;
  // 4800 frames of two channels: each mix covers 0.1 s at 48000 Hz.
  std::vector<float> buffer(2 * 4800);
  // Requests are applied before mixing, so a call on the source is heard in the very next buffer.
  auto mix = [&] {
    mixer.Apply(out.Drain());
    mixer.Mix(buffer.data(), 4800, 2, 48000);
  };
  s->Play();
  mix();
  EXPECT_GT(Peak(buffer), 0.5f);
  // Samples are interleaved; 200 and 201 are the left and right of frame 100.
  EXPECT_EQ(buffer[200], buffer[201]) << "a mono clip feeds both channels";
  s->Pause();
  mix();
  EXPECT_EQ(Peak(buffer), 0.0f);
  // A paused voice is silent but still held, ready for UnPause.
  EXPECT_EQ(mixer.voiceCount(), 1);
  s->UnPause();
  s->volume = 0.25f;
  // A volume change is posted when a frame is stepped, unlike Play and Pause, which need no frame
  // before the mix. The peak then is 0.8 * 0.25 = 0.2.
  w.StepFrame();
  mix();
  EXPECT_NEAR(Peak(buffer), 0.8f * 0.25f, 0.02f);
  // Ten more mixes are 1 s, twice the length of the 0.5 s clip.
  for (int i = 0; i < 10; ++i) mix();
  EXPECT_GT(Peak(buffer), 0.0f) << "looping past the clip's end";

  s->PlayOneShot(coin);
  mix();
  EXPECT_EQ(mixer.voiceCount(), 2);
  // With the mix above this makes 0.5 s, longer than the coin's 0.3 s. The looping music is the
  // voice that remains.
  for (int i = 0; i < 4; ++i) mix();
  EXPECT_EQ(mixer.voiceCount(), 1) << "the one-shot ended on its own";
  s->Stop();
  mix();
  EXPECT_EQ(Peak(buffer), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioOutput, UndrainedRequestsStayBounded) {
  HeadlessWorld w;
  AudioOutput& out = AudioOutput::Of(w.world());
  out.set_capacity(8);
  for (int i = 0; i < 20; ++i) {
    AudioRequest r;
    r.kind = AudioRequestKind::Stop;
    // The source id serves as a serial number, showing which requests survive: of 0 to 19, the
    // first 12 are dropped and 12 to 19 remain in order.
    r.source = static_cast<std::uint64_t>(i);
    out.Post(r);
  }
  EXPECT_EQ(out.pending(), 8u);
  EXPECT_EQ(out.dropped(), 12u);
  const auto kept = out.Drain();
  EXPECT_EQ(kept.front().source, 12u) << "the newest are kept";
  EXPECT_EQ(kept.back().source, 19u);
}
