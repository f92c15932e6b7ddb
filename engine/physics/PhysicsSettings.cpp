/*
 * Loads the settings record, starting again from fresh defaults on failure so no partly read
 * values remain, and publishes the layer names either way.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/scene/ContentLibrary.h"

namespace engine {

PhysicsSettings PhysicsSettings::Load(ContentLibrary& content, ContentErrors& errors) {
    PhysicsSettings settings;
    if (!content.LoadRecord(kContentPath, settings, errors)) settings = PhysicsSettings{};
    settings.layers.NameLayers();
    return settings;
}

}  // namespace engine
