#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsLayerTable.h"
#include "engine/scene/ContentError.h"

namespace engine {

class ContentLibrary;

// The world's authored settings, content/settings/Physics.json (record type
// "PhysicsSettings"): gravity, whether queries hit triggers by default, the
// solver's iterations per step, when bodies go to sleep, and the layer table.
struct PhysicsSettings {
    static constexpr const char* kContentPath = "settings/Physics";

    vec3 gravity{0.f, -9.81f, 0.f};
    bool queriesHitTriggers = true;
    int solverIterations = 10;
    // A body slower than both speeds for `sleepTime` seconds, together with
    // everything it touches or is joined to, stops being simulated until a
    // contact, a force or a move wakes it. Knocked-out bodies come to rest this way.
    float sleepLinearVelocity = 0.5f;   // m/s
    float sleepAngularVelocity = 0.8f;  // rad/s
    float sleepTime = 0.5f;             // s
    PhysicsLayerTable layers;

    // Reads the settings file and names the layers into engine::Layers, so that
    // scenes loaded afterwards can name them. Problems go to `errors`, and the
    // defaults are returned in their place.
    static PhysicsSettings Load(ContentLibrary& content, ContentErrors& errors);
};

}  // namespace engine
