#include "engine/render/BlobShadow.h"

#include "engine/render/Renderer.h"

namespace engine {

void BlobShadow::OnEnable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void BlobShadow::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

}  // namespace engine
