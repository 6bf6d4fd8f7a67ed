/*
 * Connects the engine's mixer to the browser's audio output, which pulls samples when it wants
 * them. Pump moves the world's queued requests into the mixer; later the browser's callback goes
 * through hh_web_audio_fill to Fill, which mixes the next block. The script side keeps its context
 * and node in Module.hhAudio, the C++ side its current object in g_audio. A sample rate of 0 marks
 * an output that did not open, and the script functions are then not called.
 */
#include "app/web/web_audio.h"

#include <emscripten.h>

#include "engine/audio/audio_output.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace {
app::web::WebAudio* g_audio = nullptr;  // the one the browser's callback feeds from
}

extern "C" {
// The script processor's callback asks for samples here; null when the audio has gone.
EMSCRIPTEN_KEEPALIVE float* hh_web_audio_fill(int frames) { return g_audio ? g_audio->Fill(frames) : nullptr; }
}

// Opens an AudioContext with a stereo script processor; returns its sample rate, 0 without
// Web Audio (node, an old browser).
EM_JS(int, hh_web_audio_open, (), {
  const Context = typeof AudioContext !== 'undefined' ? AudioContext
                  : (typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null);
  if (!Context) return 0;
  try {
    const context = new Context();
    // No input channels, two output channels. A block of 2048 frames lasts about 43 ms at 48000
    // Hz.
    const node = context.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer;
      const frames = out.length;
      const left = out.getChannelData(0), right = out.getChannelData(1);
      const ptr = Module['_hh_web_audio_fill'](frames);
      if (!ptr) { left.fill(0); right.fill(0); return; }
      const samples = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + frames * 2);
      for (let i = 0; i < frames; ++i) { left[i] = samples[2 * i]; right[i] = samples[2 * i + 1]; }
    };
    node.connect(context.destination);
    Module['hhAudio'] = {context: context, node: node};
    return context.sampleRate | 0;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, hh_web_audio_resume, (), {
  const audio = Module['hhAudio'];
  if (audio && audio.context.state === 'suspended') audio.context.resume();
});

EM_JS(void, hh_web_audio_suspend, (int suspend), {
  const audio = Module['hhAudio'];
  if (!audio) return;
  if (suspend) audio.context.suspend(); else audio.context.resume();
});

EM_JS(void, hh_web_audio_close, (), {
  const audio = Module['hhAudio'];
  if (!audio) return;
  audio.node.disconnect();
  audio.context.close();
  delete Module['hhAudio'];
});

namespace app::web {

WebAudio::WebAudio() {
  sampleRate_ = hh_web_audio_open();
  if (sampleRate_ <= 0) {
    sampleRate_ = 0;
    engine::Debug::LogWarning("No sound: this browser has no Web Audio");
    return;
  }
  // Reached only with an open output; until then the callback gets null and plays silence.
  g_audio = this;
}

WebAudio::~WebAudio() {
  // Cleared before the context closes, so no callback can reach a destroyed mixer. A newer
  // object's registration stays.
  if (g_audio == this) g_audio = nullptr;
  if (sampleRate_ > 0) hh_web_audio_close();
}

void WebAudio::Pump(engine::World& world) {
  // Drained before the check, so requests are taken off even without an output.
  std::vector<engine::AudioRequest> requests = engine::AudioOutput::Of(world).Drain();
  if (sampleRate_ > 0 && !requests.empty()) mixer_.Apply(requests);
}

void WebAudio::Resume() {
  if (sampleRate_ > 0) hh_web_audio_resume();
}

void WebAudio::SetSuspended(bool suspended) {
  if (sampleRate_ > 0) hh_web_audio_suspend(suspended ? 1 : 0);
}

float* WebAudio::Fill(int frames) {
  if (frames <= 0) return nullptr;
  // 2048 stereo frames need 4096 floats. The pointer holds only until the next call may resize the
  // buffer; the callback copies the samples out at once.
  buffer_.resize(static_cast<std::size_t>(frames) * kChannels);
  mixer_.Mix(buffer_.data(), frames, kChannels, sampleRate_);
  return buffer_.data();
}

}  // namespace app::web
