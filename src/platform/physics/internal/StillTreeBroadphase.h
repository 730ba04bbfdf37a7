#pragma once
// The trigger world's broadphase: Bullet's tree broadphase, except that still proxies created in
// a batch (a scene load's field of trigger volumes) go into the tree of still proxies together,
// built top down in one pass, and their pairs with everything already there are found in one
// walk of the trees. One by one, each would walk the tree to its place and query both trees,
// and two steps later Bullet would move each again from its tree of new and moving proxies to
// the still one: a stall of a few hundred milliseconds for a big field.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace fw {

class StillTreeBroadphase : public btDbvtBroadphase {
  public:
    // stillGroups: the filter groups of proxies that never move.
    explicit StillTreeBroadphase(int stillGroups) : stillGroups_(stillGroups) {}
    StillTreeBroadphase(const StillTreeBroadphase&) = delete;
    StillTreeBroadphase& operator=(const StillTreeBroadphase&) = delete;
    ~StillTreeBroadphase() override;

    // Still proxies created from now on wait, out of the trees, for endBatch.
    void beginBatch() { batching_ = true; }
    // The waiting proxies join the still tree, and their pairs are made.
    void endBatch();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    // Anything that would reach a waiting proxy ends the batch first.
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;

  private:
    void insertOneByOne(const std::vector<btDbvtNode*>& leaves);
    void insertAsSubtree(std::vector<btDbvtNode*>& leaves);

    int stillGroups_;
    bool batching_ = false;
    std::vector<btDbvtNode*> waiting_;  // a leaf per waiting proxy, in no tree yet
};

}  // namespace fw
