#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
class WorldText;
}  // namespace engine

namespace game {

// Floating words above the finish gate ("PUNCH!"): while active, a copy of the
// text template rises from a random place along the gate at a random tilt and
// fades out, one every _spawnDelay seconds; finished copies are reused.
class TextHintEffect : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::WorldText> _text;
    float _spawnDelay = 0.3f;
    float _minWidth = -1.f;
    float _maxWidth = 1.f;
    float _minHeight = 1.f;
    float _maxHeight = 2.f;
    float _minAngle = -15.f;  // degrees
    float _maxAngle = 15.f;
    float _duration = 1.f;

    // Starts spawning, or stops it and clears every word still in flight.
    void Activate(bool isActive);
    bool IsActive() const { return _isActive; }
    int InFlight() const { return static_cast<int>(activeTexts.size()); }

    void Update() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void Spawn();
    engine::WorldText& Take();
    void Return(engine::WorldText& text);

    std::vector<engine::Ref<engine::WorldText>> _textInstances;
    std::vector<engine::Ref<engine::WorldText>> activeTexts;
    bool _isActive = false;
    float _lastSpawnTime = -1e9f;
};

}  // namespace game
