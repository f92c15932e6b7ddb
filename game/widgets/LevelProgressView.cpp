/*
 * Adds two level numbers to the progress bar: level 4 puts 4 on one label and 5 on the other, and
 * a missing label is skipped.
 */
#include "game/widgets/LevelProgressView.h"

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void LevelProgressView::OnUpdateCurrentLevel(int level) {
    if (currentLevelText) currentLevelText->SetText(std::to_string(level));
    if (nextLevelText) nextLevelText->SetText(std::to_string(level + 1));
}

void LevelProgressView::Register(engine::TypeRegistry& types) {
    using Self = LevelProgressView;
    // The inherited members are typed as belonging to ProgressView, so the casts make them members
    // of this class. The base's fields are listed again here; a new one there needs a line here
    // too.
    types.Component<Self>("LevelProgressView")
        .Field("mode", static_cast<Modes Self::*>(&Self::mode))
        .Field("duration", static_cast<float Self::*>(&Self::duration))
        .Field("ease", static_cast<engine::Ease Self::*>(&Self::ease))
        .Field("minimum", static_cast<float Self::*>(&Self::minimum))
        .Field("fill", static_cast<engine::Ref<engine::RectTransform> Self::*>(&Self::fill))
        .Field("text", static_cast<engine::Ref<engine::Text> Self::*>(&Self::text))
        .Field("nextLevelText", &Self::nextLevelText)
        .Field("currentLevelText", &Self::currentLevelText);
}

}  // namespace game
