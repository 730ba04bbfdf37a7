#pragma once
// Whether two convex collision objects overlap now: all a trigger pair needs, without the
// contact points (and their upkeep) that Bullet's contact algorithms make.

class btCollisionObject;
class btTransform;
class btVector3;

namespace fw {

// Convex shapes only (box, sphere, capsule). Touching counts as overlapping.
bool convexOverlap(const btCollisionObject& a, const btCollisionObject& b);

// Two boxes by their half extents and poses, by the separating axis test.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                  const btTransform& poseB);

// Any two convex shapes by Bullet's GJK, margins included.
bool gjkOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace fw
