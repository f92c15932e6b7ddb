#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        // Looked at in place: buttons ask every frame, and a list of the groups would be made each time.
        for (const auto& component : t->gameObject().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
