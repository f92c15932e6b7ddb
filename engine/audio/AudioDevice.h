#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// The platform's sound output, fed from the mixer on the device's own thread. Only the window
// backend opens one; headless runs and tests never do, so they stay silent on any machine.
class AudioDevice {
  public:
    // Opens the default output (44.1 kHz mono float, converted by the platform as needed), or
    // nullptr with the reason (no sound card, no sound server).
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A paused device plays silence and stops draining the mixer (the game is minimised).
    void SetPaused(bool paused);

    // How many devices this process has opened so far.
    static int OpenedCount();

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    // Use Open.
    AudioDevice(Key, Mixer& mixer) : mixer_(mixer) {}

  private:
    static void Pull(void* device, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t id_ = 0;
};

}  // namespace engine
