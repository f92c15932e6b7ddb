#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// What a renderer without a material draws with: plain white, lit.
const Material& FallbackMaterial() {
    static const Material fallback(Shader::Lit, "Default");
    return fallback;
}

}  // namespace

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

Material& MeshRenderer::GetMaterial() {
    if (materials.empty() || !materials.front()) {
        SetSharedMaterial(std::make_shared<Material>(FallbackMaterial()));
    } else if (materials.front().get() != ownedMaterial_) {
        SetSharedMaterial(std::make_shared<Material>(*materials.front()));
    }
    ownedMaterial_ = materials.front().get();
    return *materials.front();
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    return GetMesh()->LocalBounds().Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::Collect(RenderQueue& queue) {
    const Mesh& m = *GetMesh();
    const mat4 model = transform().LocalToWorldMatrix();
    const Bounds bounds = m.LocalBounds().Transformed(model);
    if (receiveShadows) queue.AddShadowReceiver(bounds);
    if (!queue.IsVisible(bounds)) {
        queue.CountCulled();
        return;
    }
    const Material* material = materials.empty() ? nullptr : materials.front().get();
    queue.AddMesh(m, material ? *material : FallbackMaterial(), model);
}

}  // namespace engine
