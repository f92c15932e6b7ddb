/*
 * Tells the type registry and the content library about the audio data, so that sounds and music
 * can be described in content. RegisterAudioTypes pairs each name with an enum value or a member
 * pointer, going from the parts to the whole: layers, then the patches and tracks that hold them,
 * then loops and the library. RegisterAudioAssets names the function that reads a library.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioBus.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Enum<Waveform>("Waveform", {{"Sine", Waveform::Sine},
                                      {"Square", Waveform::Square},
                                      {"Triangle", Waveform::Triangle},
                                      {"Saw", Waveform::Saw},
                                      {"Noise", Waveform::Noise}});
    types.Enum<AudioBus>("AudioBus", {{"Effects", AudioBus::Effects}, {"Music", AudioBus::Music}});
    types.Record<SoundLayer>("SoundLayer")
        .Field("wave", &SoundLayer::wave)
        .Field("frequency", &SoundLayer::frequency)
        .Field("frequencyEnd", &SoundLayer::frequencyEnd)
        .Field("delay", &SoundLayer::delay)
        .Field("attack", &SoundLayer::attack)
        .Field("hold", &SoundLayer::hold)
        .Field("release", &SoundLayer::release)
        .Field("gain", &SoundLayer::gain)
        .Field("lowPass", &SoundLayer::lowPass)
        .Field("vibratoRate", &SoundLayer::vibratoRate)
        .Field("vibratoDepth", &SoundLayer::vibratoDepth);
    // The name, peak and layers go into the key of the cached clip. The pitch variation and the
    // run fields are applied by Audio at each play, so changing them leaves the clip valid.
    types.Record<SoundPatch>("SoundPatch")
        .Field("name", &SoundPatch::name)
        .Field("peak", &SoundPatch::peak)
        .Field("layers", &SoundPatch::layers)
        .Field("pitchVariation", &SoundPatch::pitchVariation)
        .Field("runWindow", &SoundPatch::runWindow)
        .Field("runSemitones", &SoundPatch::runSemitones)
        .Field("runSteps", &SoundPatch::runSteps);
    // All three fields are part of the loop's clip key, so editing a track leads to a new clip.
    types.Record<MusicTrack>("MusicTrack")
        .Field("layers", &MusicTrack::layers)
        .Field("pattern", &MusicTrack::pattern)
        .Field("gain", &MusicTrack::gain);
    types.Record<MusicLoop>("MusicLoop")
        .Field("name", &MusicLoop::name)
        .Field("tempo", &MusicLoop::tempo)
        .Field("stepsPerBeat", &MusicLoop::stepsPerBeat)
        .Field("peak", &MusicLoop::peak)
        .Field("tracks", &MusicLoop::tracks);
    types.Record<SoundLibrary>("SoundLibrary")
        .Field("sounds", &SoundLibrary::sounds)
        .Field("music", &SoundLibrary::music);
}

void RegisterAudioAssets(ContentLibrary& content) {
    // The function itself is passed here, not a library it has read.
    content.RegisterAssetLoader<SoundLibrary>("audio", SoundLibrary::Read);
}

}  // namespace engine
