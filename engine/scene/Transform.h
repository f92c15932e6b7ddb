#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object, relative to its parent, and the
// ordered list of its children. Every game object has exactly one; it owns the
// child game objects.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    const vec3& LocalPosition() const { return localPosition_; }
    const quat& LocalRotation() const { return localRotation_; }
    const vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const vec3& p);
    void SetLocalRotation(const quat& q);
    void SetLocalScale(const vec3& s);
    vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    vec3 Position() const;
    quat Rotation() const;
    vec3 LossyScale() const;
    void SetPosition(const vec3& p);
    void SetRotation(const quat& q);
    void SetPositionAndRotation(const vec3& p, const quat& q);
    vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    vec3 Forward() const;
    vec3 Right() const;
    vec3 Up() const;
    void SetForward(const vec3& forward);

    mat4 LocalToWorldMatrix() const;
    mat4 WorldToLocalMatrix() const;
    vec3 TransformPoint(const vec3& local) const;
    vec3 InverseTransformPoint(const vec3& world) const;
    vec3 TransformDirection(const vec3& local) const;
    vec3 InverseTransformDirection(const vec3& world) const;
    vec3 TransformVector(const vec3& local) const;
    vec3 InverseTransformVector(const vec3& world) const;

    void Translate(const vec3& delta, bool worldSpace = false);
    void Rotate(const vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const vec3& worldTarget, const vec3& up = Vec3::Up);

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Moves this object under `parent` (nullptr: a root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Child by name or by "a/b/c" path below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform's own local pose; lets systems
    // that mirror poses (physics) notice code moves.
    uint64_t Version() const { return version_; }
    // Bumped whenever the world pose goes stale after having been read: a change of this
    // transform or of any ancestor since the world pose was last read shows as a new number.
    uint64_t WorldVersion() const { return worldVersion_; }
    // Bumped whenever this transform or one of its ancestors is given a new parent.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;

    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachToOwner(std::unique_ptr<GameObject> self, Transform* parent, int index);
    // The world pose is cached: a change of this pose or of an ancestor's marks this transform and
    // everything below it stale, and the next read recomputes it once. A stale transform's
    // descendants are always stale too, so marking stops at the first one already stale.
    void MarkWorldStale();
    void MarkReparented();
    const mat4& WorldMatrix() const;

    vec3 localPosition_{0.f};
    quat localRotation_{1.f, 0.f, 0.f, 0.f};
    vec3 localScale_{1.f};
    uint64_t version_ = 0;
    mutable mat4 worldMatrix_{1.f};
    mutable quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable vec3 worldScale_{1.f};
    mutable bool worldStale_ = true;
    uint64_t worldVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
