/*
 * Supplies the built-in shake presets and reads content over them. Read turns each key of the JSON
 * object into a preset, merges the entry into a copy of that preset, checks it and stores it.
 * Mistakes go to the reader without ending the loop, so one load can list several.
 */
#include "game/camera/CameraSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

ShakePresets CameraSettings::DefaultShakes() {
    return {
        {CameraShakes::Light, {0.5f, 0.2f, 20, 90, true}},
        {CameraShakes::ShortLight, {0.2f, 0.2f, 20, 90, true}},
        {CameraShakes::Medium, {0.5f, 0.4f, 25, 90, true}},
    };
}

void CameraSettings::Register(engine::TypeRegistry& types) {
    RegisterCameraShakes(types);
    ShakeModel::Register(types);
    types.Record<CameraSettings>("CameraSettings").Field("shakes", &CameraSettings::shakes);
}

}  // namespace game

namespace engine {

void FieldCodec<game::ShakePresets>::Read(game::ShakePresets& out, const nlohmann::json& value,
                                          ContentReader& reader) {
    if (!value.is_object()) {
        return reader.Error("expected an object of shake presets by name, got " +
                            ContentReader::KindOf(value));
    }
    for (const auto& [name, entry] : value.items()) {
        ContentReader::Scope scope(reader, name);
        game::CameraShakes preset{};
        if (!EnumNames<game::CameraShakes>::Parse(name, preset)) {
            reader.Error("'" + name + "' is not a shake preset; expected one of " +
                         EnumNames<game::CameraShakes>::List());
            // Only this entry is dropped; the names after it are still read.
            continue;
        }
        // Works on a copy of the stored preset: an entry for Light with only a Strength of 0.3
        // keeps the duration of 0.5 and the vibrato of 20.
        game::ShakeModel shake = out[preset];
        FieldCodec<game::ShakeModel>::Read(shake, entry, reader);
        Validate(shake, reader);
        out[preset] = shake;
    }
}

// The checks are independent, so one entry can report several errors. Zero passes all of them, and
// randomness accepts both ends: 180 is fine, 181 is not.
void FieldCodec<game::ShakePresets>::Validate(const game::ShakeModel& shake, ContentReader& reader) {
    if (shake.duration < 0.f) reader.Error("Duration must not be negative");
    if (shake.strength < 0.f) reader.Error("Strength must not be negative");
    if (shake.vibrato < 0) reader.Error("Vibrato must not be negative");
    if (shake.randomness < 0 || shake.randomness > 180)
        reader.Error("Randomness must be between 0 and 180 degrees");
}

}  // namespace engine
