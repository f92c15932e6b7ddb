/*
 * Opens an SDL output whose callback has the mixer fill each buffer. Open starts the audio
 * subsystem, hands SDL the device object as user data for Pull, and unpauses the output, which SDL
 * opens paused. The destructor closes the device first, so that no callback can reach the object
 * afterwards.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {

std::atomic<int> opened{0};
// Small enough that a punch is heard on the frame it lands (about 12 ms).
constexpr Uint16 kBufferFrames = 512;

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto device = std::make_unique<AudioDevice>(Key{}, mixer);
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Pull;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->id_ == 0) {
        error = SDL_GetError();
        // With id_ still 0 the destructor returns early, so the subsystem started above is
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    ++opened;
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

int AudioDevice::OpenedCount() {
    return opened.load();
}

void AudioDevice::Pull(void* device, uint8_t* stream, int bytes) {
    auto& self = *static_cast<AudioDevice*>(device);
    // One channel makes a frame one float: 2048 bytes are 512 frames.
    self.mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace engine
