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
    // Bound, not copied: a copy would count a reference up and down for every renderer each frame.
    const std::shared_ptr<const Mesh>& m = customMesh_ ? customMesh_ : Mesh::Primitive(mesh);
    const Transform& t = transform();
    const mat4 model = t.LocalToWorldMatrix();
    // Read after the pose: reading leaves it fresh, and any later move shows as a new number.
    const uint64_t worldVersion = t.WorldVersion();
    if (placed_.transform != &t || placed_.mesh != m.get() || placed_.alive.expired() ||
        placed_.worldVersion != worldVersion) {
        placed_ = {&t, m.get(), m, worldVersion, 0, m->LocalBounds().Transformed(model), false};
    }
    if (receiveShadows) queue.AddShadowReceiver(placed_.bounds);
    if (placed_.viewStamp != queue.ViewStamp()) {
        placed_.visible = queue.IsVisible(placed_.bounds);
        placed_.viewStamp = queue.ViewStamp();
    }
    if (!placed_.visible) {
        queue.CountCulled();
        return;
    }
    const Material* material = materials.empty() ? nullptr : materials.front().get();
    queue.AddMesh(*m, material ? *material : FallbackMaterial(), model);
}

}  // namespace engine
