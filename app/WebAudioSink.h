#pragma once

#include <vector>

namespace engine {
class Mixer;
}  // namespace engine

namespace app {

// The page's sound output for the engine's mixer: the page's audio graph asks for blocks of samples
// while the game runs and this renders them from the mixer (44.1 kHz mono). Browsers start sound
// only after the player's first touch, click or key on the page; until then the mixer is not drained.
// One exists at a time (the web backend's).
class WebAudioSink {
  public:
    explicit WebAudioSink(engine::Mixer& mixer);
    ~WebAudioSink();
    WebAudioSink(const WebAudioSink&) = delete;
    WebAudioSink& operator=(const WebAudioSink&) = delete;

    // A paused sink plays silence and stops draining the mixer (the page is hidden).
    void SetPaused(bool paused);

    // The next `frames` samples, for the page's audio graph.
    static const float* Render(int frames);

  private:
    static WebAudioSink* active_;

    engine::Mixer& mixer_;
    std::vector<float> block_;
};

}  // namespace app
