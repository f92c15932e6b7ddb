/*
 * Turns the contact manifolds of a step into enter, stay and exit calls. Update first gathers all
 * events and their points, and only then calls the hooks, so a hook that removes a collider cannot
 * disturb the walk over the manifolds or over pairs_. A pair not seen in the current step gets an
 * exit. Remove and Drop may be called from inside a hook: they mark the collider in removed_, and
 * queued events that name it are then skipped.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/CollisionFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Solid colliders count as touching this close; trigger volumes once they overlap.
constexpr float kTouchDistance = 0.01f;

// The objects whose components hear about a collider's contacts: its own and
// its body's, each once, while active and not being destroyed.
int Receivers(const ColliderRecord& c, GameObject* out[2]) {
    int count = 0;
    auto add = [&](GameObject& object) {
        if (object.IsDestroying() || !object.ActiveInHierarchy()) return;
        // A collider sitting on its body's own object would otherwise be told twice.
        if (count == 1 && out[0] == &object) return;
        out[count++] = &object;
    };
    add(c.collider.gameObject());
    if (c.body) add(c.body->rigidbody.gameObject());
    return count;
}

template <typename Fn>
void ForEachListener(GameObject& object, unsigned hook, Fn&& fn) {
    // A hook run by fn may destroy the object or change its component list, so the reference, the
    // size and the component are looked up again on each turn instead of holding an iterator.
    const Ref<GameObject> alive(&object);
    for (size_t i = 0; alive && i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if ((c.Hooks() & hook) && c.IsActiveAndEnabled()) fn(c);
    }
}
}  // namespace

// Ordered by instance id, so it does not matter which body the manifold names first: ids 9 and 4
// give {4, 9} either way.
ContactTracker::Key ContactTracker::KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    const uint64_t ia = a.collider.InstanceId();
    const uint64_t ib = b.collider.InstanceId();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

// Looks only at which hooks exist, not at whether the component is enabled. A pair is therefore
// followed while its listener is switched off, and ForEachListener decides at delivery who is
// called.
bool ContactTracker::Listens(const ColliderRecord& c, bool trigger) {
    const unsigned hook = trigger ? kHookTriggers : kHookCollisions;
    auto any = [hook](const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (component->Hooks() & hook) return true;
        }
        return false;
    };
    if (any(c.collider.gameObject())) return true;
    // The body's object is searched only when it differs from the collider's, which was just
    // searched.
    return c.body && &c.body->rigidbody.gameObject() != &c.collider.gameObject() &&
           any(c.body->rigidbody.gameObject());
}

void ContactTracker::Update(btDispatcher& dispatcher, uint64_t step) {
    events_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) Collect(*dispatcher.getManifoldByIndexInternal(i), step);
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // Collect stamps each pair it meets with the step number, so an older stamp means the
        // touch has ended. This needs a different step number on each Update.
        if (it->second.seen == step) {
            ++it;
            continue;
        }
        events_.push_back({it->second.a, it->second.b, it->second.trigger, Phase::Exit, 0, 0});
        it = pairs_.erase(it);
    }
    dispatching_ = true;
    for (const Event& event : events_) {
        // Checked right before each delivery, because an earlier event's hook may have taken the
        // collider out.
        if (Gone(event.a) || Gone(event.b)) continue;
        Dispatch(event);
    }
    dispatching_ = false;
    removed_.clear();
}

void ContactTracker::Collect(btPersistentManifold& manifold, uint64_t step) {
    const int count = manifold.getNumContacts();
    if (count == 0) return;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    // The child indices of the first point stand for the whole manifold and pick the part of a
    // compound on each side.
    ColliderRecord* a = CollisionFilter::ColliderOf(*manifold.getBody0(), first.m_index0);
    ColliderRecord* b = CollisionFilter::ColliderOf(*manifold.getBody1(), first.m_index1);
    if (!a || !b) return;
    const bool trigger = a->IsTrigger() || b->IsTrigger();
    float closest = first.getDistance();
    for (int i = 1; i < count; ++i) closest = std::min(closest, manifold.getContactPoint(i).getDistance());
    // Distance is negative when shapes overlap. A gap of 0.005 therefore counts as touching for
    // two solid colliders but not for a trigger.
    if (trigger ? closest >= 0.f : closest > kTouchDistance) return;
    // A pair the filter now refuses may keep its old points for a step.
    if (!filter_.CanTouch(*a, *b)) return;

    const Key key = KeyOf(*a, *b);
    auto it = pairs_.find(key);
    Phase phase = Phase::Stay;
    if (it == pairs_.end()) {
        // Only new pairs are tested for listeners. If a listener appears while two colliders
        // already touch, the pair starts with an Enter on the next step.
        if (!Listens(*a, trigger) && !Listens(*b, trigger)) return;
        it = pairs_.emplace(key, Pair{a, b, trigger, step}).first;
        phase = Phase::Enter;
    } else if (it->second.seen == step) {
        return;  // one manifold per pair and step
    }
    it->second.seen = step;
    // The pair keeps the order of its first contact, while a later manifold may name the bodies
    // the other way round. Swapping the points and negating the normal keeps the normal pointing
    // from the pair's b towards its a.
    const bool swapped = it->second.a != a;
    const size_t firstPoint = points_.size();
    if (!trigger) {
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            if (swapped) {
                points_.push_back({p.m_positionWorldOnB, p.m_positionWorldOnA, -p.m_normalWorldOnB,
                                   p.getDistance(), p.getAppliedImpulse()});
            } else {
                points_.push_back({p.m_positionWorldOnA, p.m_positionWorldOnB, p.m_normalWorldOnB,
                                   p.getDistance(), p.getAppliedImpulse()});
            }
        }
    }
    // Points are referred to by index, since points_ may reallocate while later manifolds are
    // collected.
    events_.push_back({it->second.a, it->second.b, trigger, phase, firstPoint, points_.size() - firstPoint});
}

void ContactTracker::Remove(const ColliderRecord& collider) {
    // The pairs are copied out and erased before any hook runs. A hook may call Remove again and
    // change pairs_, and an erased pair cannot be ended a second time.
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // True when neither Update nor another Remove is delivering further up the stack. Then no
    // queued event can name this collider and the marks can go; otherwise they stay until the
    // outer delivery clears them.
    const bool outermost = depth_ == 0 && !dispatching_;
    for (const Pair& pair : ended) {
        if (Gone(pair.a) || Gone(pair.b)) continue;
        Dispatch({pair.a, pair.b, pair.trigger, Phase::Exit, 0, 0});
    }
    // Events still queued in this delivery must not reach a collider that left.
    if (outermost) {
        removed_.clear();
    } else {
        // Marked only after its own exits went out, because Gone would have suppressed them.
        removed_.insert(&collider);
    }
}

void ContactTracker::Drop(const ColliderRecord& collider) {
    std::erase_if(pairs_, [&](const auto& entry) {
        return entry.second.a == &collider || entry.second.b == &collider;
    });
    removed_.insert(&collider);
    // Outside a delivery nothing is queued, so the mark is not kept.
    if (depth_ == 0 && !dispatching_) removed_.clear();
}

bool ContactTracker::Gone(const ColliderRecord* collider) const {
    return !removed_.empty() && removed_.count(collider) > 0;
}

// Tells both sides, a first. The depth count rises before delivery because ScratchCollision picks
// its object by it.
void ContactTracker::Dispatch(const Event& event) {
    ++depth_;
    if (event.trigger) {
        DeliverTrigger(event.phase, *event.a, *event.b);
        if (!Gone(event.a) && !Gone(event.b)) DeliverTrigger(event.phase, *event.b, *event.a);
    } else {
        DeliverCollision(event.phase, *event.a, *event.b, event, true);
        // The first side's hooks may have removed either collider, so both are checked again
        // before the second side hears.
        if (!Gone(event.a) && !Gone(event.b)) DeliverCollision(event.phase, *event.b, *event.a, event, false);
    }
    --depth_;
}

void ContactTracker::DeliverTrigger(Phase phase, const ColliderRecord& self, const ColliderRecord& other) {
    GameObject* receivers[2];
    const int count = Receivers(self, receivers);
    Collider& otherCollider = other.collider;
    for (int i = 0; i < count; ++i) {
        ForEachListener(*receivers[i], kHookTriggers, [&](Component& c) {
            switch (phase) {
                case Phase::Enter:
                    c.OnTriggerEnter(otherCollider);
                    break;
                case Phase::Stay:
                    c.OnTriggerStay(otherCollider);
                    break;
                case Phase::Exit:
                    c.OnTriggerExit(otherCollider);
                    break;
            }
        });
    }
}

// Valid only inside Dispatch, where depth_ is at least 1. A Remove called from a hook delivers at
// depth 2 and fills the second object, leaving the one the outer hook is still reading untouched.
// The unique_ptrs keep those objects in place when the vector grows.
Collision& ContactTracker::ScratchCollision() {
    while (static_cast<int>(scratch_.size()) < depth_) scratch_.push_back(std::make_unique<Collision>());
    return *scratch_[static_cast<size_t>(depth_ - 1)];
}

void ContactTracker::DeliverCollision(Phase phase, const ColliderRecord& self, const ColliderRecord& other,
                                      const Event& event, bool selfIsA) {
    GameObject* receivers[2];
    const int count = Receivers(self, receivers);
    if (count == 0) return;
    Collision& collision = ScratchCollision();
    collision.collider = &other.collider;
    collision.rigidbody = other.body ? &other.body->rigidbody : nullptr;
    collision.thisCollider = &self.collider;
    // The object is reused, so leftovers of the previous delivery are cleared; an exit reports no
    // contacts, impulse or velocity.
    collision.contacts.clear();
    collision.impulse = vec3(0.f);
    collision.relativeVelocity = vec3(0.f);
    if (phase != Phase::Exit) {
        // Stored normals point towards the pair's a, so b gets them flipped. With normal (0, 1, 0)
        // and impulse 3, a sees (0, 3, 0) and b sees (0, -3, 0).
        const float sign = selfIsA ? 1.f : -1.f;
        for (size_t i = 0; i < event.pointCount; ++i) {
            const PointData& p = points_[event.firstPoint + i];
            const vec3 normal = ToVec3(p.normalOnB) * sign;
            collision.contacts.push_back(
                {ToVec3((p.onA + p.onB) * 0.5f), normal, p.distance, &self.collider, &other.collider});
            collision.impulse += normal * p.impulse;
        }
        // A side without a body counts as standing still. A body falling at -5 onto a static floor
        // sees the floor approach at +5.
        const vec3 selfVelocity = self.body ? self.body->preStepVelocity : vec3(0.f);
        const vec3 otherVelocity = other.body ? other.body->preStepVelocity : vec3(0.f);
        collision.relativeVelocity = otherVelocity - selfVelocity;
    }
    for (int i = 0; i < count; ++i) {
        ForEachListener(*receivers[i], kHookCollisions, [&](Component& c) {
            switch (phase) {
                case Phase::Enter:
                    c.OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    c.OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    c.OnCollisionExit(collision);
                    break;
            }
        });
    }
}

}  // namespace engine
