/*
 * Loads a sound library from JSON and reports values the synthesizer could not use. Read lets the
 * type registry fill the records, then Check walks sounds and music, opening a reader scope for
 * each field or index so that an error carries its place in the document. The checks report and
 * carry on, so one pass can name several problems. Lookups afterwards are plain searches by name.
 */
#include "engine/audio/SoundLibrary.h"

#include <set>

#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// The limits are also spelled out in CheckLayer's messages, so change both together.
constexpr float kMaxFrequency = 20000.f;
// Applies to each of a layer's four times separately: a layer may end as late as 120 seconds.
constexpr float kMaxSeconds = 30.f;

void CheckLayer(const SoundLayer& layer, ContentReader& reader) {
    auto error = [&reader](const char* field, const std::string& message) {
        ContentReader::Scope scope(reader, field);
        reader.Error(message);
    };
    // Range tests here are written as "not inside the range" because comparisons with NaN are
    // false: NaN is then reported, where a test for "outside" would let it through. A start
    // frequency of 0 is refused because a glide divides by it.
    if (!(layer.frequency > 0.f && layer.frequency <= kMaxFrequency))
        error("frequency", "must be above 0 and at most 20000 Hz");
    if (!(layer.frequencyEnd >= 0.f && layer.frequencyEnd <= kMaxFrequency))
        error("frequencyEnd", "must be 0 (no glide) or at most 20000 Hz");
    const std::pair<const char*, float> times[] = {
        {"delay", layer.delay}, {"attack", layer.attack}, {"hold", layer.hold}, {"release", layer.release}};
    for (const auto& [field, seconds] : times) {
        if (!(seconds >= 0.f && seconds <= kMaxSeconds)) error(field, "must be between 0 and 30 seconds");
    }
    // Times of 0 are fine one by one, but all four together would leave nothing to render.
    if (!(layer.End() > 0.f)) error("release", "the layer lasts no time at all");
    if (!(layer.gain >= 0.f && layer.gain <= 1.f)) error("gain", "must be between 0 and 1");
    if (!(layer.lowPass >= 0.f && layer.lowPass <= kMaxFrequency))
        error("lowPass", "must be 0 (off) or at most 20000 Hz");
    // Rate and depth share one message, placed at vibratoDepth whichever of them is wrong.
    if (!(layer.vibratoRate >= 0.f && layer.vibratoDepth >= 0.f && layer.vibratoDepth <= 12.f))
        error("vibratoDepth", "vibrato needs a rate of 0 or more and a depth of 0 to 12 semitones");
}

void CheckLayers(const std::vector<SoundLayer>& layers, ContentReader& reader) {
    ContentReader::Scope scope(reader, "layers");
    if (layers.empty()) reader.Error("needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
        ContentReader::Scope at(reader, i);
        CheckLayer(layers[i], reader);
    }
}

// `seen` is shared by the whole library, so a sound and a music loop may not have the same name
// either. An empty name returns early and never enters the set, so two unnamed entries are each
// told they need a name, not that they are duplicates.
void CheckName(const std::string& name, std::set<std::string>& seen, ContentReader& reader) {
    ContentReader::Scope scope(reader, "name");
    if (name.empty()) return reader.Error("needs a name");
    if (!seen.insert(name).second) reader.Error("'" + name + "' is named twice in this file");
}

void CheckPeak(float peak, ContentReader& reader) {
    ContentReader::Scope scope(reader, "peak");
    // A peak of 0 would scale the whole clip to silence.
    if (!(peak > 0.f && peak <= 1.f)) reader.Error("must be above 0 and at most 1");
}

void CheckSound(const SoundPatch& sound, std::set<std::string>& names, ContentReader& reader) {
    CheckName(sound.name, names, reader);
    CheckPeak(sound.peak, reader);
    CheckLayers(sound.layers, reader);
    if (!(sound.pitchVariation >= 0.f && sound.pitchVariation <= 12.f)) {
        ContentReader::Scope scope(reader, "pitchVariation");
        reader.Error("must be between 0 and 12 semitones");
    }
    // All three run fields are reported at runSteps; 0 steps is valid and means no run.
    if (sound.runSteps < 0 || !(sound.runWindow >= 0.f) || !(sound.runSemitones >= 0.f)) {
        ContentReader::Scope scope(reader, "runSteps");
        reader.Error("a run needs steps, a window and semitones of 0 or more");
    }
}

void CheckTrack(const MusicTrack& track, ContentReader& reader) {
    CheckLayers(track.layers, reader);
    std::vector<float> ratios;
    std::string problem;
    // Runs the same parser as the synthesizer and discards the ratios. The synthesizer ignores a
    // parse failure, so a bad pattern has to be reported here.
    if (!track.Steps(ratios, problem)) {
        ContentReader::Scope scope(reader, "pattern");
        reader.Error(problem);
    }
    if (!(track.gain >= 0.f && track.gain <= 1.f)) {
        ContentReader::Scope scope(reader, "gain");
        reader.Error("must be between 0 and 1");
    }
}

void CheckLoop(const MusicLoop& loop, std::set<std::string>& names, ContentReader& reader) {
    CheckName(loop.name, names, reader);
    CheckPeak(loop.peak, reader);
    // Together with the stepsPerBeat range this keeps StepSeconds from dividing by 0 and a step
    // between about 9.4 ms (400 beats, 16 steps) and 3 s (20 beats, 1 step).
    if (!(loop.tempo >= 20.f && loop.tempo <= 400.f)) {
        ContentReader::Scope scope(reader, "tempo");
        reader.Error("must be between 20 and 400 beats a minute");
    }
    if (loop.stepsPerBeat < 1 || loop.stepsPerBeat > 16) {
        ContentReader::Scope scope(reader, "stepsPerBeat");
        reader.Error("must be between 1 and 16");
    }
    // Opened only after the loop's own fields are checked, since it stays open to the end of the
    // function and places later errors under "tracks".
    ContentReader::Scope scope(reader, "tracks");
    if (loop.tracks.empty()) reader.Error("needs at least one track");
    for (size_t i = 0; i < loop.tracks.size(); ++i) {
        ContentReader::Scope at(reader, i);
        CheckTrack(loop.tracks[i], reader);
    }
}

}  // namespace

// The result points into `sounds`: it holds only while the library lives and the vector is
// unchanged. Null when no name matches.
const SoundPatch* SoundLibrary::FindSound(std::string_view name) const {
    for (const SoundPatch& sound : sounds) {
        if (sound.name == name) return &sound;
    }
    return nullptr;
}

const MusicLoop* SoundLibrary::FindMusic(std::string_view name) const {
    for (const MusicLoop& loop : music) {
        if (loop.name == name) return &loop;
    }
    return nullptr;
}

std::shared_ptr<const SoundLibrary> SoundLibrary::Read(const nlohmann::json& document,
                                                       ContentReader& reader) {
    auto library = std::make_shared<SoundLibrary>();
    // The result is never null. A document that is not an object gives an empty library, so
    // callers learn of failure from the reader, not from the pointer.
    if (!document.is_object()) {
        reader.Error("expected a sound library {\"sounds\": [...], \"music\": [...]}, got " +
                     ContentReader::KindOf(document));
        return library;
    }
    reader.Types().ReadRecordInto(*library, document, reader);
    library->Check(reader);
    return library;
}

void SoundLibrary::Check(ContentReader& reader) const {
    std::set<std::string> names;
    {
        // The inner block closes this scope before "music" opens; otherwise music errors would be
        // placed under "sounds".
        ContentReader::Scope scope(reader, "sounds");
        for (size_t i = 0; i < sounds.size(); ++i) {
            ContentReader::Scope at(reader, i);
            CheckSound(sounds[i], names, reader);
        }
    }
    ContentReader::Scope scope(reader, "music");
    for (size_t i = 0; i < music.size(); ++i) {
        ContentReader::Scope at(reader, i);
        CheckLoop(music[i], names, reader);
    }
}

}  // namespace engine
