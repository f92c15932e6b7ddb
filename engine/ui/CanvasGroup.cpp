#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
