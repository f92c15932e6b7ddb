/*
 * Keeps local poses and derives world poses on demand. A setter only stamps its transform with a
 * new number from a counter shared by all transforms; a later read takes the newest stamp along
 * the parent chain and rebuilds the cached matrix if it was made from another one. DetachFromOwner
 * and AttachToOwner move ownership of the object between a parent's children_ and a scene's
 * roots_, and SetParent wraps them with pose and activation handling.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Numbers for changes of transforms, shared by all of them (see Transform::MarkWorldStale).
uint64_t changeCounter = 1;
}  // namespace

Transform::Transform() : stamp_(++changeCounter) {}

Transform::~Transform() = default;

void Transform::SetLocalPosition(const vec3& p) {
    localPosition_ = p;
    ++version_;
    MarkWorldStale();
}

void Transform::SetLocalRotation(const quat& q) {
    // mat4_cast gives a pure rotation only for a unit quaternion; normalising also stops drift
    // from repeated Rotate calls.
    localRotation_ = glm::normalize(q);
    ++version_;
    MarkWorldStale();
}

void Transform::SetLocalScale(const vec3& s) {
    localScale_ = s;
    ++version_;
    MarkWorldStale();
}

void Transform::SetLocalPose(const vec3& p, const quat& q, const vec3& s) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    localScale_ = s;
    ++version_;
    MarkWorldStale();
}

// Children are not visited, so a change costs the same for any tree size; they notice the newer
// stamp through WorldVersion.
void Transform::MarkWorldStale() {
    stamp_ = ++changeCounter;
}

uint64_t Transform::ChangeCount() {
    return changeCounter;
}

// The newest stamp among this transform and its ancestors. With an own stamp of 5 and a parent at
// 9 it is 9; when the parent moves and gets 12, it becomes 12 and the cached matrix no longer
// matches.
uint64_t Transform::WorldVersion() const {
    // No transform has changed since the last check, so the parent chain need not be walked.
    if (checkedAt_ == changeCounter) return worldVersion_;
    worldVersion_ = parent_ ? std::max(stamp_, parent_->WorldVersion()) : stamp_;
    checkedAt_ = changeCounter;
    return worldVersion_;
}

// Descendants are counted too, since their chain of ancestors has changed as well.
void Transform::MarkReparented() {
    ++hierarchyVersion_;
    for (const auto& child : children_) child->transform().MarkReparented();
}

const mat4& Transform::WorldMatrix() const {
    const uint64_t current = WorldVersion();
    if (matrixVersion_ == current) return worldMatrix_;
    const mat4 local = glm::translate(mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(mat4(1.f), localScale_);
    if (parent_) {
        // This call must come first: it refreshes the parent's worldRotation_ and worldScale_,
        // which the next two lines read directly.
        worldMatrix_ = parent_->WorldMatrix() * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A product per axis that ignores rotation, so it is inexact under uneven scale: below a
        // parent scaled (2, 1, 1), a child turned 90 degrees about z still reports 2 on x, though
        // its y axis is the one stretched.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    matrixVersion_ = current;
    return worldMatrix_;
}

vec3 Transform::Position() const {
    return parent_ ? vec3(WorldMatrix()[3]) : localPosition_;
}

quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    // Called for its side effect of bringing worldRotation_ up to date.
    WorldMatrix();
    return worldRotation_;
}

vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    WorldMatrix();
    return worldScale_;
}

void Transform::SetPosition(const vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const vec3& p, const quat& q) {
    SetPosition(p);
    SetRotation(q);
}

vec3 Transform::Forward() const {
    return Rotation() * Vec3::Forward;
}
vec3 Transform::Right() const {
    return Rotation() * Vec3::Right;
}
vec3 Transform::Up() const {
    return Rotation() * Vec3::Up;
}
void Transform::SetForward(const vec3& forward) {
    SetRotation(LookRotation(forward));
}

mat4 Transform::LocalToWorldMatrix() const {
    return WorldMatrix();
}

mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

vec3 Transform::TransformPoint(const vec3& local) const {
    return vec3(WorldMatrix() * vec4(local, 1.f));
}

// Undoes each level from the root down instead of inverting the matrix, so a zero scale gives 0 on
// that axis rather than a division by zero. With local position 10 and scale 2, a root maps world
// x 14 to 2.
vec3 Transform::InverseTransformPoint(const vec3& world) const {
    const vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.f,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0.f,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0.f};
}

vec3 Transform::TransformDirection(const vec3& local) const {
    return Rotation() * local;
}
vec3 Transform::InverseTransformDirection(const vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

// Applies scale and rotation but no translation, level by level; TransformDirection applies
// rotation alone.
vec3 Transform::TransformVector(const vec3& local) const {
    const vec3 v = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformVector(v) : v;
}

vec3 Transform::InverseTransformVector(const vec3& world) const {
    const vec3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    const vec3 unrotated = glm::inverse(localRotation_) * inParent;
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.f,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0.f,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0.f};
}

void Transform::Translate(const vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const vec3& eulerDegrees, bool worldSpace) {
    const quat r = EulerToQuat(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) {
        SetRotation(r * Rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(const vec3& worldTarget, const vec3& up) {
    const vec3 dir = worldTarget - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    assert(index >= 0 && index < ChildCount());
    return children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : gameObject().GetScene()->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (&siblings[i]->transform() == this) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : gameObject().GetScene()->roots_;
    const int current = GetSiblingIndex();
    if (current >= static_cast<int>(siblings.size())) return;
    auto self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C, and a
    // too large index puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->Name() != head) continue;
        if (slash == std::string_view::npos) return &child->transform();
        // A miss below one child goes on to the next of the same name, so "A/B" is found even if
        // the first A has no B.
        if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// The result is the object's sole owner; dropping it instead of passing it to AttachToOwner
// destroys the object. The owning list is picked before parent_ is cleared.
std::unique_ptr<GameObject> Transform::DetachFromOwner() {
    GameObject& self = gameObject();
    auto& owner = parent_ ? parent_->children_ : self.GetScene()->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &self; });
    assert(it != owner.end());
    std::unique_ptr<GameObject> held = std::move(*it);
    owner.erase(it);
    parent_ = nullptr;
    MarkWorldStale();
    return held;
}

void Transform::AttachToOwner(std::unique_ptr<GameObject> self, Transform* parent, int index) {
    Scene* scene = parent ? parent->gameObject().GetScene() : self->GetScene();
    auto& owner = parent ? parent->children_ : scene->roots_;
    parent_ = parent;
    // Needed even with an unchanged local pose: an own stamp of 9 gives version 9 under parents
    // stamped 4 or 6 alike, and the old matrix would be kept.
    MarkWorldStale();
    MarkReparented();
    if (self->GetScene() != scene) Scene::AssignScene(*self, scene);
    // A negative index appends; one past the end is clamped to it.
    index = index < 0 ? static_cast<int>(owner.size()) : std::min(index, static_cast<int>(owner.size()));
    owner.insert(owner.begin() + index, std::move(self));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& self = gameObject();
    // World pose and activity are read before detaching, while the old parent still defines them.
    const vec3 worldPos = Position();
    const quat worldRot = Rotation();
    const vec3 worldScale = LossyScale();
    const bool wasActive = self.ActiveInHierarchy();
    auto held = DetachFromOwner();
    AttachToOwner(std::move(held), parent, -1);

    // Otherwise the local pose is kept and the object shifts with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const vec3 parentScale = parent ? parent->LossyScale() : vec3(1.f);
        // World scale 6 under a parent scale of 3 gives local 2; a zero parent axis gives 0.
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0.f,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0.f,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0.f});
    }
    ++version_;
    // Comes last, so lifecycle calls see the final pose, and only if the move changed whether the
    // object is active.
    if (Runtime* runtime = Runtime::Current(); runtime && wasActive != self.ActiveInHierarchy()) {
        runtime->RefreshActivation(self);
    }
}

}  // namespace engine
