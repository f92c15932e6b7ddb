/*
 * Feeds the mixer's output to the page's audio graph, whose exported C entry point reaches the
 * live sink through active_.
 */
#include "app/WebAudioSink.h"

#include <emscripten/emscripten.h>

#include "engine/audio/Mixer.h"

extern "C" {
void fistfall_audio_open(int sampleRate);
void fistfall_audio_close();
void fistfall_audio_pause(int paused);

// Called by the page's audio graph for each block it plays.
EMSCRIPTEN_KEEPALIVE const float* fistfall_audio_render(int frames) {
    return app::WebAudioSink::Render(frames);
}
}

namespace app {

WebAudioSink* WebAudioSink::active_ = nullptr;

WebAudioSink::WebAudioSink(engine::Mixer& mixer) : mixer_(mixer) {
    active_ = this;
    fistfall_audio_open(engine::Mixer::kSampleRate);
}

WebAudioSink::~WebAudioSink() {
    // Closes the page's side first; a Render call after active_ is cleared gets null.
    fistfall_audio_close();
    active_ = nullptr;
}

void WebAudioSink::SetPaused(bool paused) {
    fistfall_audio_pause(paused ? 1 : 0);
}

const float* WebAudioSink::Render(int frames) {
    if (!active_ || frames <= 0) return nullptr;
    std::vector<float>& block = active_->block_;
    block.assign(static_cast<size_t>(frames), 0.f);
    active_->mixer_.Render(block.data(), frames);
    // Points into block_, so the samples last only until the next Render or the sink's end.
    return block.data();
}

}  // namespace app
