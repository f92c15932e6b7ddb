/*
 * Floats a stream of short-lived words and recycles them. While active, Update spawns one whenever
 * the delay has passed; Spawn gets a word from Take, places it and starts a rise and a fade of
 * equal length. When the fade completes, the word moves from activeTexts to the spare list in
 * _textInstances, where Take looks first.
 */
#include "game/tutorial/TextHintEffect.h"

#include <algorithm>

#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void TextHintEffect::Activate(bool isActive) {
    _isActive = isActive;
    if (isActive) return;
    // Walks a copy, so a change to activeTexts during the loop cannot upset the iteration.
    for (const auto& text : std::vector<engine::Ref<engine::WorldText>>(activeTexts)) {
        if (!text) continue;
        // The rise belongs to the transform and the fade to the text, so both are stopped; a
        // leftover tween would go on changing the word after its reuse.
        engine::Tween::KillAll(text->transform());
        engine::Tween::KillAll(*text);
        Return(*text);
    }
    activeTexts.clear();
}

void TextHintEffect::Update() {
    // The start value of -1e9 lets the first word appear at once. With a delay of 0.3 and a spawn
    // at 10.0, an update at 10.2 waits and one at 10.31 spawns.
    if (!_isActive || engine::Time::Now() - _lastSpawnTime < _spawnDelay) return;
    if (!_text) {
        engine::Log::Error(TypeName(), "'" + gameObject().Name() + "' has no text template to float");
        // Switching off here keeps the error from being logged again every frame.
        _isActive = false;
        return;
    }
    Spawn();
    _lastSpawnTime = engine::Time::Now();
}

// Spares destroyed in the meantime are dropped on the way. A reused word gets its alpha back,
// because its last fade may have left it invisible.
engine::WorldText& TextHintEffect::Take() {
    while (!_textInstances.empty()) {
        engine::Ref<engine::WorldText> spare = _textInstances.back();
        _textInstances.pop_back();
        if (!spare) continue;
        spare->gameObject().SetActive(true);
        spare->color.a = 1.f;
        return *spare;
    }
    engine::InstantiateOptions options;
    options.parent = &transform();
    auto& copy = *engine::Instantiate(_text->gameObject(), options).GetComponent<engine::WorldText>();
    copy.gameObject().SetActive(true);
    return copy;
}

void TextHintEffect::Spawn() {
    engine::WorldText& text = Take();
    engine::Transform& t = text.transform();
    t.SetLocalPosition({engine::Random::Range(_minWidth, _maxWidth), 0.f, 0.f});
    t.SetLocalRotation(engine::EulerToQuat({0.f, 0.f, engine::Random::Range(_minAngle, _maxAngle)}));
    // The word rises along its own tilted up direction: a height of 2 at 15 degrees moves it about
    // 1.93 up and 0.52 sideways.
    const engine::vec3 rise =
        t.LocalRotation() * engine::vec3(0.f, 1.f, 0.f) * engine::Random::Range(_minHeight, _maxHeight);
    engine::WorldText* word = &text;
    engine::Ref<TextHintEffect> self(this);
    engine::Ref<engine::WorldText> flying(&text);
    engine::TransformTweens::LocalMove(t, t.LocalPosition() + rise, _duration);
    engine::Tween::To([word] { return word->color.a; }, [word](float a) { word->color.a = a; }, 0.f,
                      _duration)
        .SetTarget(text)
        .OnComplete([self, flying] {
            // The effect or the word may have been destroyed before the fade ended.
            if (!self || !flying) return;
            std::erase(self->activeTexts, flying);
            self->Return(*flying);
        });
    activeTexts.push_back(flying);
}

void TextHintEffect::Return(engine::WorldText& text) {
    text.gameObject().SetActive(false);
    _textInstances.emplace_back(&text);
}

void TextHintEffect::Register(engine::TypeRegistry& types) {
    using Self = TextHintEffect;
    types.Component<Self>("TextHintEffect")
        .Field("_text", &Self::_text)
        .Field("_spawnDelay", &Self::_spawnDelay)
        .Field("_minWidth", &Self::_minWidth)
        .Field("_maxWidth", &Self::_maxWidth)
        .Field("_minHeight", &Self::_minHeight)
        .Field("_maxHeight", &Self::_maxHeight)
        .Field("_minAngle", &Self::_minAngle)
        .Field("_maxAngle", &Self::_maxAngle)
        .Field("_duration", &Self::_duration);
}

}  // namespace game
