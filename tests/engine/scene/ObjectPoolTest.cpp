/*
 * Checks a pool that hands out copies of an original object and takes them back for reuse. The
 * fixture keeps the original in a separate template scene and gives the pool a maker that
 * instantiates copies into the running scene and counts them. The count tells reuse from fresh
 * creation, while the counters in the copied component show which lifecycle hooks ran. Copies come
 * back either through the pool itself or through a static release call that takes just the object
 * and, if wanted, a delay.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/ObjectPool.h"
#include "engine/scene/PooledObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

using engine::GameObject;
using engine::ObjectPool;

namespace {

// A spawned shot: an authored speed and tip, and counts of its lifecycle calls.
class Shot : public engine::Component {
  public:
    float speed = 0.f;
    engine::Ref<engine::Transform> tip;
    // The three counters are left out of the registered fields and are expected to keep counting
    // when a copy is reused, unlike speed and tip, which return to the original's values.
    int created = 0;
    int enabled = 0;
    int disabled = 0;
    void OnCreate() override { ++created; }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

class PoolWorld : public testing::Test {
  protected:
    // The members below are already built when this body runs, so it can register the fields of
    // Shot and then furnish the original. Its tip refers to a child of the original, which lets
    // tests see whether a copy points at its own child instead.
    PoolWorld() {
        t.runtime.Types().Component<Shot>("Shot").Field("speed", &Shot::speed).Field("tip", &Shot::tip);
        GameObject& tip = templates.CreateGameObject("Tip", &original.transform());
        tip.transform().SetLocalPosition({0.f, 0.f, 0.5f});
        auto& shot = original.AddComponent<Shot>();
        shot.speed = 18.f;
        shot.tip = &tip.transform();
    }

    // The options arrive as const, so they are copied before the target scene is filled in. The
    // returned function holds the fixture's address; pools are locals of the test bodies and so
    // end before the fixture does.
    ObjectPool::Maker IntoScene() {
        return [this](const engine::InstantiateOptions& options) -> GameObject& {
            engine::InstantiateOptions into = options;
            into.scene = &t.scene;
            ++made;
            return t.runtime.Instantiate(original, into);
        };
    }
    static Shot& ShotOf(GameObject& object) { return *object.GetComponent<Shot>(); }
    // Relies on the tip being the first child, as it is in the original.
    static engine::Transform& TipOf(GameObject& object) { return object.transform().GetChild(0); }

    testing_support::TestRuntime t;
    engine::Scene templates{"Templates", "", -1};  // never loaded, as prefab templates are not
    // Must stay declared after templates, because members are initialised in order of declaration
    // and this one is created in that scene.
    GameObject& original = templates.CreateGameObject("Shot");
    int made = 0;
};

TEST_F(PoolWorld, ReservedCopiesWaitInactiveUntilTaken) {
    ObjectPool pool(original, IntoScene());
    pool.Reserve(3);
    pool.Reserve(2);  // already holds as many
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.Size(), 3);
    EXPECT_EQ(pool.IdleCount(), 3);
    GameObject& copy = pool.Take({1.f, 2.f, 3.f}, engine::AngleAxis(90.f, engine::Vec3::Up));
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(ShotOf(copy).created, 1);
    EXPECT_EQ(ShotOf(copy).tip.Get(), &TipOf(copy)) << "references into the original point into the copy";
    EXPECT_NEAR(glm::distance(copy.transform().Position(), engine::vec3(1.f, 2.f, 3.f)), 0.f, 1e-5f);
    // The tip sits 0.5 along z. A turn of 90 degrees about the up axis points it along x, so its
    // world x is 1 + 0.5 = 1.5.
    EXPECT_NEAR(TipOf(copy).Position().x, 1.5f, 1e-5f) << "the pose is the taker's, turned with it";
}

TEST_F(PoolWorld, ATakenCopyIsResetToItsOriginalWhateverHappenedToItBefore) {
    ObjectPool pool(original, IntoScene());
    GameObject& first = pool.Take({0.f, 0.f, 0.f}, engine::kIdentity);
    Shot& shot = ShotOf(first);
    shot.speed = 2.f;
    shot.tip = nullptr;
    TipOf(first).SetLocalPosition({5.f, 5.f, 5.f});
    TipOf(first).gameObject().SetActive(false);
    first.SetTag("Spent");
    first.transform().SetLocalScale({3.f, 3.f, 3.f});
    shot.SetEnabled(false);

    engine::PooledObject::Release(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 1);
    GameObject& again = pool.Take({0.f, 0.f, 9.f}, engine::kIdentity);
    ASSERT_EQ(&again, &first) << "the waiting copy is reused";
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(shot.speed, 18.f);
    EXPECT_EQ(shot.tip.Get(), &TipOf(again));
    EXPECT_EQ(TipOf(again).LocalPosition(), engine::vec3(0.f, 0.f, 0.5f));
    EXPECT_TRUE(TipOf(again).gameObject().ActiveSelf());
    EXPECT_EQ(again.Tag(), original.Tag());
    EXPECT_EQ(again.transform().LocalScale(), engine::vec3(1.f));
    EXPECT_TRUE(shot.IsActiveAndEnabled());
    EXPECT_EQ(shot.created, 1) << "a reused copy is enabled again, not created again";
    // One OnEnable for each Take. Undoing the component's disabled state and activating the object
    // must together cause a single call, not two.
    EXPECT_EQ(shot.enabled, 2);
}

TEST_F(PoolWorld, GrowsOnlyWhenMoreAreOutThanEverBefore) {
    ObjectPool pool(original, IntoScene());
    pool.Reserve(2);
    for (int round = 0; round < 3; ++round) {
        GameObject& a = pool.Take({}, engine::kIdentity);
        GameObject& b = pool.Take({}, engine::kIdentity);
        // In the first round this makes the third copy. The later rounds find three idle ones, so
        // nine takes need three copies.
        GameObject& c = pool.Take({}, engine::kIdentity);  // a burst past the reserve
        pool.Return(a);
        pool.Return(b);
        pool.Return(c);
    }
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.Size(), 3);
    EXPECT_EQ(pool.IdleCount(), 3);
}

TEST_F(PoolWorld, ADelayedReleaseReturnsAfterThatMuchScaledTime) {
    ObjectPool pool(original, IntoScene());
    GameObject& copy = pool.Take({}, engine::kIdentity);
    engine::PooledObject::Release(copy, 0.5f);
    // 25 frames are about 0.42 s, short of the 0.5 s delay; the next 10 bring it to about 0.58 s.
    t.Frames(25);
    EXPECT_TRUE(copy.ActiveSelf());
    t.Frames(10);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(ShotOf(copy).disabled, 1);
    EXPECT_EQ(pool.IdleCount(), 1);
    // A release still pending when the copy is taken again does not end its next use.
    GameObject& again = pool.Take({}, engine::kIdentity);
    engine::PooledObject::Release(again, 0.2f);
    pool.Return(again);
    GameObject& third = pool.Take({}, engine::kIdentity);
    // Half a second, well past the 0.2 s of the release that was pending when the copy was
    // returned by hand.
    t.Frames(30);
    EXPECT_TRUE(third.ActiveSelf());
}

TEST_F(PoolWorld, AnObjectOfNoPoolIsDestroyedByARelease) {
    const engine::Ref<GameObject> plain(&t.Create("Plain"));
    engine::PooledObject::Release(*plain);
    t.Frame();
    EXPECT_FALSE(plain);
}

TEST_F(PoolWorld, MisusedReturnsAreErrorsThatNameTheObject) {
    ObjectPool pool(original, IntoScene());
    ObjectPool other(original, IntoScene());
    GameObject& mine = pool.Take({}, engine::kIdentity);
    // Both pools share the same original, so the error must come from which pool handed the copy
    // out, not from what it is a copy of.
    GameObject& theirs = other.Take({}, engine::kIdentity);
    GameObject& plain = t.Create("Plain");
    pool.Return(mine);
    struct Case {
        const char* name;
        GameObject& object;
        const char* message;
    };
    const Case cases[] = {{"twice", mine, "already back"},
                          {"another pool's", theirs, "not taken from the pool of 'Shot'"},
                          {"of no pool", plain, "'Plain' was not taken"}};
    for (const Case& c : cases) {
        try {
            pool.Return(c.object);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
    // Just the first, valid return counts; the three refused ones leave the idle count alone.
    EXPECT_EQ(pool.IdleCount(), 1);
}

TEST_F(PoolWorld, ACopyThatLostItsShapeCannotBeReset) {
    ObjectPool pool(original, IntoScene());
    GameObject& copy = pool.Take({}, engine::kIdentity);
    t.Create("Stuck", &copy.transform());
    // The extra child does not make the return fail. The mismatch with the original is reported by
    // the next Take, which has to reset the copy.
    pool.Return(copy);
    try {
        pool.Take({}, engine::kIdentity);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("'Shot'"), std::string::npos) << error.what();
    }
}

TEST_F(PoolWorld, APoolThatGoesTakesItsWaitingCopiesAndLeavesTheRestToEnd) {
    engine::Ref<GameObject> waiting;
    engine::Ref<GameObject> out;
    {
        ObjectPool pool(original, IntoScene());
        pool.Reserve(2);
        out = &pool.Take({}, engine::kIdentity);
        waiting = &pool.Take({}, engine::kIdentity);
        pool.Return(*waiting);
    }
    t.Frame();
    EXPECT_FALSE(waiting);
    // Fatal on failure, since the reference is dereferenced next. With its pool gone, the released
    // copy is destroyed instead of being kept for reuse.
    ASSERT_TRUE(out);
    engine::PooledObject::Release(*out);
    t.Frame();
    EXPECT_FALSE(out);
}

}  // namespace
