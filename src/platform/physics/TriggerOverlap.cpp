#include "physics/internal/TriggerOverlap.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace fw {

namespace {

// Keeps the cross-product axes usable when two box edges are nearly parallel.
constexpr btScalar kParallelSlack = 1e-6f;

}  // namespace

bool convexOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    // Field objects and machines are mostly boxes; Bullet's GJK costs some 0.4 us a pair,
    // the separating axis test a small fraction of that.
    if (shapeA->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        shapeB->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return boxesOverlap(static_cast<const btBoxShape*>(shapeA)->getHalfExtentsWithMargin(),
                            a.getWorldTransform(),
                            static_cast<const btBoxShape*>(shapeB)->getHalfExtentsWithMargin(),
                            b.getWorldTransform());
    }
    return gjkOverlap(a, b);
}

// The fifteen candidate axes: the three faces of each box and the nine edge pairs, all in
// A's frame. The boxes overlap unless one axis separates their projections.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                  const btTransform& poseB) {
    const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());
    const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * poseA.getBasis();
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::abs(t[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + halfB[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Distance works on the shapes without their margins: cores that intersect overlap, cores
// apart overlap while closer than the two margins (a sphere's core is its centre).
bool gjkOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    const btTransform& poseA = a.getWorldTransform();
    const btTransform& poseB = b.getWorldTransform();
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (!btGjkEpaSolver2::Distance(shapeA, poseA, shapeB, poseB, guess, result)) {
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return result.distance <= shapeA->getMargin() + shapeB->getMargin();
}

}  // namespace fw
