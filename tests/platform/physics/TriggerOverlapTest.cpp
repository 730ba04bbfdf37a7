// The box separating axis test against Bullet's GJK on random box pairs: both must agree
// wherever the answer is not within a hair of the boundary.

#include "physics/internal/TriggerOverlap.h"

#include <gtest/gtest.h>

#include <random>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace fw {
namespace {

struct Box {
    explicit Box(const btVector3& half) : shape(half) {
        shape.setMargin(0.001f);  // GJK rounds corners by the margin; keep that negligible
        object.setCollisionShape(&shape);
    }
    btBoxShape shape;
    btCollisionObject object;
};

TEST(TriggerOverlapTest, BoxTestAgreesWithGjk) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> size(0.1f, 2.0f);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    std::uniform_real_distribution<float> angle(-3.2f, 3.2f);
    auto pose = [&] {
        const btVector3 axis = btVector3(place(rng), place(rng), place(rng)).normalized();
        return btTransform(btQuaternion(axis, angle(rng)),
                           btVector3(place(rng), place(rng), place(rng)));
    };
    int overlaps = 0;
    int apart = 0;
    for (int i = 0; i < 20000; ++i) {
        const btVector3 halfA(size(rng), size(rng), size(rng));
        const btVector3 halfB(size(rng), size(rng), size(rng));
        const btTransform poseA = pose();
        const btTransform poseB = pose();
        Box inner(halfB * 0.99f);
        Box outer(halfB * 1.01f);
        Box a(halfA);
        a.object.setWorldTransform(poseA);
        inner.object.setWorldTransform(poseB);
        outer.object.setWorldTransform(poseB);
        const bool surely = gjkOverlap(a.object, inner.object);
        if (surely != gjkOverlap(a.object, outer.object)) continue;  // on the boundary
        ASSERT_EQ(boxesOverlap(halfA, poseA, halfB, poseB), surely) << "pair " << i;
        (surely ? overlaps : apart)++;
    }
    EXPECT_GT(overlaps, 2000);
    EXPECT_GT(apart, 2000);
}

}  // namespace
}  // namespace fw
