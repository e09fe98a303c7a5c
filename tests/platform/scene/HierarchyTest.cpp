// The active-in-hierarchy state is kept up to date when objects are (de)activated and re-parented;
// these tests compare it, after every step of a sequence, with the state worked out by climbing the
// parents, and check that the components hear of each change once.
#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// An object made active gets its first OnEnable when the component is added, so enables minus
// disables is 1 while it is in play and 0 while it is not.
struct Counter : Component {
    int enables = 0, disables = 0, updates = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
};

// Works from the own flags alone: the climb begins at the object itself and stops at the first
// ancestor that is switched off. The stored state under test is not read here, or the comparison
// would prove nothing.
bool ClimbedActive(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return o.alive();
}

// The parent is given at creation, before the component is added, so the counter's first hooks
// already depend on the state of the ancestors.
GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<Counter>();
    return o;
}

Counter& Hooks(GameObject* o) { return *o->GetComponent<Counter>(); }

}  // namespace

TEST(Hierarchy, ActiveStateFollowsNestedDeactivationAndReparentingAtEveryStep) {
    Harness harness;
    GameObject* g = Make("grandparent");
    GameObject* p = Make("parent", g);
    GameObject* c = Make("child", p);
    GameObject* other = Make("other");
    GameObject* leaf = Make("leaf", c);
    harness.Step();
    const std::vector<GameObject*> all{g, p, c, other, leaf};

    struct Step {
        const char* what;
        // A plain function pointer takes only lambdas without captures, which is why the objects
        // come in as arguments.
        void (*run)(GameObject* g, GameObject* p, GameObject* c, GameObject* other);
        bool childActive;
    };
    // The steps build on one another and cannot be reordered. After the third, the parent's own
    // flag is on but the grandparent's is off, so moving the child to the root is enough to make
    // it active.
    const Step steps[] = {
        {"parent off", [](auto*, auto* p, auto*, auto*) { p->SetActive(false); }, false},
        {"grandparent off too", [](auto* g, auto*, auto*, auto*) { g->SetActive(false); }, false},
        {"parent on, grandparent still off", [](auto*, auto* p, auto*, auto*) { p->SetActive(true); }, false},
        {"child out to the root", [](auto*, auto*, auto* c, auto*) { c->transform().SetParent(nullptr); }, true},
        {"child under the inactive parent again",
         [](auto*, auto* p, auto* c, auto*) { c->transform().SetParent(&p->transform()); }, false},
        {"child under an active object", [](auto*, auto*, auto* c, auto* o) { c->transform().SetParent(&o->transform()); },
         true},
        {"that object off", [](auto*, auto*, auto*, auto* o) { o->SetActive(false); }, false},
        {"child itself off, its parent back on",
         [](auto*, auto*, auto* c, auto* o) {
             // The child goes off before its parent comes on; the other order would briefly enable
             // the leaf.
             c->SetActive(false);
             o->SetActive(true);
         },
         false},
        {"child back on under the parent, grandparent on",
         [](auto* g, auto* p, auto* c, auto*) {
             // The grandparent is still off here, so neither the move nor the child's own flag
             // puts the child in play; the last call does.
             c->transform().SetParent(&p->transform());
             c->SetActive(true);
             g->SetActive(true);
         },
         true},
    };
    for (const Step& s : steps) {
        s.run(g, p, c, other);
        for (GameObject* o : all) EXPECT_EQ(o->activeInHierarchy(), ClimbedActive(*o)) << s.what << ": " << o->name;
        EXPECT_EQ(c->activeInHierarchy(), s.childActive) << s.what;
        EXPECT_EQ(leaf->activeInHierarchy(), s.childActive) << s.what << " (the child's own child goes along)";
        // Each hook once per change, in step with the state.
        EXPECT_EQ(Hooks(leaf).enables - Hooks(leaf).disables, s.childActive ? 1 : 0) << s.what;
    }
    // The sequence ends with the leaf active, so one more frame must add exactly one update.
    int updates = Hooks(leaf).updates;
    harness.Step();
    EXPECT_EQ(Hooks(leaf).updates, updates + 1);
}

TEST(Hierarchy, ObjectsMadeUnderAnInactiveParentAreInactiveUntilItIsActivated) {
    Harness harness;
    GameObject* parent = Make("parent");
    parent->SetActive(false);
    GameObject* child = Make("child", parent);
    GameObject* grandchild = Make("grandchild", child);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    harness.Step();
    EXPECT_EQ(Hooks(grandchild).updates, 0);
    parent->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    harness.Step();
    EXPECT_EQ(Hooks(grandchild).updates, 1);
    // Both objects are read again with no frame in between: the state has to change within Destroy
    // itself, for the descendants too.
    Destroy(child);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
}
