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
    Transform();
    ~Transform() override;

    const vec3& LocalPosition() const { return localPosition_; }
    const quat& LocalRotation() const { return localRotation_; }
    const vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const vec3& p);
    void SetLocalRotation(const quat& q);
    void SetLocalScale(const vec3& s);
    // All three at once: one change, as the animator writes a limb's pose.
    void SetLocalPose(const vec3& p, const quat& q, const vec3& s);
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
    // A new number after any change of this transform's or an ancestor's pose or parent: asking
    // twice with no such change between gives the same number.
    uint64_t WorldVersion() const;
    // The number of pose and parent changes of every transform so far: while it stays the same, no
    // world version anywhere changed.
    static uint64_t ChangeCount();
    // Where the fields a change check reads lie (kChangeCheckBytes of them), for scans over many
    // transforms that fetch them ahead.
    const void* ChangeCheckFields() const { return &stamp_; }
    static constexpr size_t kChangeCheckBytes = 4 * sizeof(uint64_t) + sizeof(Transform*);
    // From the same place, what writing a local pose reads and writes, and what working out the
    // world pose does.
    static constexpr size_t kPoseBytes = 128;
    static constexpr size_t kWorldPoseBytes = 192;
    // Bumped whenever this transform or one of its ancestors is given a new parent.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;

    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachToOwner(std::unique_ptr<GameObject> self, Transform* parent, int index);
    // Every change of a local pose or a parent takes a new number from one counter that only goes up,
    // so a transform's world version, the largest number on its chain to the root, is new after any
    // change above it. Nothing is marked downwards: a limb's move costs the limb alone, and the parts
    // below it that nobody reads are never visited. The world version is remembered together with the
    // counter it was worked out at, so while nothing changes anywhere each transform works it out once
    // (a scan over many limbs reads each parent's from the look at the limb before); the world pose is
    // recomputed when it was made for another world version.
    void MarkWorldStale();
    void MarkReparented();
    const mat4& WorldMatrix() const;

    std::vector<std::unique_ptr<GameObject>> children_;
    // Scans over many limbs read these in whole cache lines: a change check the first line alone,
    // a pose write the first two, a world pose all three.
    alignas(64) uint64_t stamp_;      // the counter's number at this transform's last change
    mutable uint64_t checkedAt_ = 0;  // the counter when `worldVersion_` was worked out
    mutable uint64_t worldVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
    Transform* parent_ = nullptr;
    vec3 localPosition_{0.f};
    vec3 localScale_{1.f};
    quat localRotation_{1.f, 0.f, 0.f, 0.f};
    uint64_t version_ = 0;
    mutable uint64_t matrixVersion_ = 0;  // the world version `worldMatrix_` was made for
    mutable quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable vec3 worldScale_{1.f};
    alignas(64) mutable mat4 worldMatrix_{1.f};
};

}  // namespace engine
