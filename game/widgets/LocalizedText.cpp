/*
 * Translates the key once at Start and puts the result on the object's text. Without a table or a
 * key the authored text stays. A later change of language is not followed here.
 */
#include "game/widgets/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"

namespace game {

void LocalizedText::Start() {
    const engine::Localization* localization = engine::Localization::Current();
    if (!localization || key.empty()) return;
    const std::string words = localization->Translate(key);
    if (auto* label = GetComponent<engine::Text>()) {
        label->SetText(words);
        return;
    }
    if (auto* floating = GetComponent<engine::WorldText>()) {
        floating->SetText(words);
        return;
    }
    // Reached only when the object has neither a screen label nor a world text.
    engine::Log::Error(TypeName(), "'" + gameObject().Name() + "' has no text to put '" + key + "' on");
}

void LocalizedText::Register(engine::TypeRegistry& types) {
    types.Component<LocalizedText>("LocalizedText").Field("key", &LocalizedText::key);
}

}  // namespace game
