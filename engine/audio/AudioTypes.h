#pragma once

namespace engine {

class ContentLibrary;
class TypeRegistry;

// The sound records content authors (SoundLayer, SoundPatch, MusicTrack, MusicLoop, SoundLibrary)
// and the Waveform and AudioBus names.
void RegisterAudioTypes(TypeRegistry& types);
// Sound libraries are the assets of content/audio.
void RegisterAudioAssets(ContentLibrary& content);

}  // namespace engine
