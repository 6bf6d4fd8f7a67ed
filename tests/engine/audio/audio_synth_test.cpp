// Procedural sounds and clips: deterministic, the right length, audible and within range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/audio_synth.h"
#include "tests/support/headless_world.h"

using namespace engine;

namespace {

// Counts sign changes between neighbouring samples in [from, to); to must not exceed the size.
// Zero counts as positive, so the run 0.1, 0, -0.1 gives one crossing, not two.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

}  // namespace

TEST(AudioSynth, ClipsAreDeterministicTheRightLengthAudibleAndWithinRange) {
  const AudioSynth synth;
  struct Case {
    const char* name;
    float seconds;
    // A function rather than a finished clip, so the test can build the same sound twice and
    // compare.
    std::function<AudioClipPtr()> make;
  };
  const std::vector<Case> cases = {
      {"sine", 0.5f, [&] { return synth.Tone("sine", Waveform::Sine, 440, 0.5f); }},
      {"square", 0.25f, [&] { return synth.Tone("square", Waveform::Square, 220, 0.25f, {}, 0.5f); }},
      {"triangle", 0.3f, [&] { return synth.Tone("triangle", Waveform::Triangle, 330, 0.3f); }},
      {"chime", 1.2f, [&] { return synth.Chime("chime", 880, 1.2f); }},
      {"coin", 0.3f, [&] { return synth.CoinBlip("coin"); }},
      {"thud", 0.3f, [&] { return synth.Thud("thud"); }},
      {"noise", 0.4f, [&] { return synth.NoiseBurst("noise", 0.4f); }},
      {"applause", 2.0f, [&] { return synth.Applause("applause", 2.0f); }},
      {"jingle", 0.6f, [&] {
         // The 0 Hz entry is a rest that still takes its time: 0.2 + 0.1 + 0.3 makes the 0.6 s
         // expected.
         return synth.Sequence("jingle", {{AudioSynth::NoteFrequency(72), 0.2f}, {0, 0.1f}, {AudioSynth::NoteFrequency(76), 0.3f}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClipPtr clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_EQ(clip->channels(), 1);
    // Rounded, not truncated, because a float such as 0.3 is not exact; it must give 14400 frames.
    EXPECT_EQ(clip->frameCount(), static_cast<int>(std::lround(c.seconds * 48000)));
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4f);
    EXPECT_EQ(clip->samples(), c.make()->samples()) << "same arguments, same samples";
    double energy = 0;
    for (float s : clip->samples()) {
      ASSERT_GE(s, -1.0f);
      ASSERT_LE(s, 1.0f);
      energy += static_cast<double>(s) * s;
    }
    // Root mean square level. Dividing by frames is right because the clip has one channel.
    EXPECT_GT(std::sqrt(energy / clip->frameCount()), 0.02) << "audible";
    EXPECT_GT(clip->peak(), 0.45f);
    EXPECT_NEAR(clip->samples().back(), 0.0f, 1e-3f) << "no click at the end";
  }
  // Length and kind are the same, so the name alone must account for the different samples.
  EXPECT_NE(synth.NoiseBurst("a", 0.1f)->samples(), synth.NoiseBurst("b", 0.1f)->samples())
      << "each clip name has its own noise";
}

TEST(AudioSynth, PitchesAreWhereTheyShouldBe) {
  const AudioSynth synth;
  EXPECT_NEAR(AudioSynth::NoteFrequency(69), 440.0f, 1e-3f);
  // Twelve notes up is an octave, which doubles the frequency.
  EXPECT_NEAR(AudioSynth::NoteFrequency(81), 880.0f, 1e-3f);
  // A 440 Hz sine crosses zero twice a cycle.
  const auto tone = synth.Tone("a4", Waveform::Sine, 440, 1.0f)->samples();
  // One second at 440 Hz gives 880 crossings; the tolerance of 4 covers the ends of the clip.
  EXPECT_NEAR(ZeroCrossings(tone, 0, tone.size()), 880, 4);
  // The coin blip jumps up a fourth a quarter of the way in.
  const auto coin = synth.CoinBlip("coin", 1000, 1500, 0.4f)->samples();
  // 0.4 s is 19200 samples, so a quarter is 4800 samples or 0.1 s. Dividing by 0.1 turns a count
  // into crossings per second.
  const std::size_t q = coin.size() / 4;
  // At 1000 Hz about 200 crossings are expected, giving 2000; the tolerance of 40 allows for four
  // crossings either way.
  EXPECT_NEAR(ZeroCrossings(coin, 0, q) / 0.1, 2000, 40);
  // The next quarter must hold the second pitch: 1500 Hz gives 3000 crossings per second.
  EXPECT_NEAR(ZeroCrossings(coin, q, 2 * q) / 0.1, 3000, 60);
}

TEST(AudioSynth, BadArgumentsGiveNoClipAndBadSamplesAreRepaired) {
  testing_support::HeadlessWorld w;  // captures the log
  const AudioSynth synth;
  EXPECT_EQ(synth.Tone("silent", Waveform::Sine, 440, 0), nullptr);
  // 30000 Hz is above 24000, half the sample rate, so it cannot be represented.
  EXPECT_EQ(synth.Tone("bat", Waveform::Sine, 30000, 0.1f), nullptr);
  EXPECT_EQ(synth.Sequence("odd", {{440, -1}}), nullptr);
  EXPECT_TRUE(w.log().ContainsFragment("clip 'silent' cannot last 0 s"));
  EXPECT_TRUE(w.log().ContainsFragment("cannot play 30000 Hz"));

  // Five samples in two channels make two frames and one left over, so 0.75 is cut. NAN becomes 0,
  // and the sample rate of 0 is replaced by 48000.
  const auto clip = AudioClip::Create("raw", {0.5f, NAN, 0.25f, 1.0f, 0.75f}, 2, 0);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 0.0f, 0.25f, 1.0f}));
  EXPECT_EQ(clip->frameCount(), 2);
  EXPECT_TRUE(w.log().ContainsFragment("the last 1 cut"));
}
