#pragma once

#include <string>
#include <string_view>

#include "engine/async/Ease.h"
#include "engine/async/Promise.h"
#include "engine/async/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// A bar that shows a fraction 0..1: either the fill fraction of its image
// (Fill) or the width of its rectangle within its parent (Size), never below
// `minimum` unless asked, with an optional percentage label that counts along.
// Every update kills the previous one's tweens first.
class ProgressView : public engine::Component {
  public:
    enum class Modes { Size = 0, Fill = 1 };

    // Authored.
    Modes mode = Modes::Size;
    float duration = 0.3f;
    engine::Ease ease = engine::Ease::OutQuad;
    // The smallest value the bar shows: a fill fraction (Fill) or a width (Size).
    float minimum = 0.f;
    engine::Ref<engine::RectTransform> fill;
    // Optional.
    engine::Ref<engine::Text> text;

    // Animates (or sets, when instant) the bar to `progress`; resolves when it is there.
    engine::Promise<> UpdateProgress(float progress, bool instantly, bool ignoreMinimum);
    // The value the label shows.
    float OldProgress() const { return oldProgress; }
    // The bar's full extent: the image's authored fill (Fill) or the parent's width (Size; its
    // size delta while it has not been laid out yet, as in a screen that was never shown).
    float FullWidth();

    static void Register(engine::TypeRegistry& types);

  protected:
    // "25%" for 0.25.
    virtual std::string GetText(float f) const;

  private:
    void Initialize();
    void UpdateLabel(float progress, bool instantly);
    engine::Promise<> UpdateFill(float value, bool instantly);
    engine::Promise<> UpdateSize(float width, bool instantly);

    engine::Ref<engine::Image> image;
    float fullWidth = 1.f;
    engine::Tween tween;
    engine::Tween textTween;
    bool initalized = false;
    float oldProgress = 0.f;
};

}  // namespace game
