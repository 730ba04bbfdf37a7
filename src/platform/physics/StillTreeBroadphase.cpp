/*
 * Holds back still proxies created during a batch and adds them to Bullet's fixed tree together.
 * createProxy() gives each one a lone leaf in waiting_, and endBatch() empties that list,
 * inserting a small batch leaf by leaf and building a large one into a subtree that is hung beside
 * the old root. Both ways feed the overlaps they find to the pair cache through PairMaker. The
 * other overrides call endBatch() before Bullet's own code runs, so a query or a move in the
 * middle of a batch closes it, and later proxies take Bullet's usual path until beginBatch() is
 * called again.
 */
#include "physics/internal/StillTreeBroadphase.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace fw {
namespace {

// Below this many, the proxies are inserted as Bullet would: a subtree hung beside the still
// tree's root pays off only for big batches, and keeps the tree shallow only then.
constexpr size_t kSubtreeBatch = 256;

// Nodes are allocated as btDbvt allocates its own, so that the tree frees them alike.
btDbvtNode* newNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    // Bullet keeps childs[0] and data in the same storage and takes a null childs[1] as the mark
    // of a leaf. A node from here is therefore a leaf until both children are set.
    node->childs[0] = nullptr;
    node->childs[1] = nullptr;
    return node;
}

btDbvtProxy* proxyOf(const btDbvtNode* leaf) {
    return static_cast<btDbvtProxy*>(leaf->data);
}

// Puts the proxy at the head of a doubly linked list: links[0] is the previous proxy, links[1] the
// next.
void prepend(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

// What the median split shuffles: the nodes themselves stay where they are, so the proxies' leaf
// pointers remain good.
struct Item {
    btVector3 centre;
    btDbvtNode* leaf;
};

// A balanced tree over the items, split at the median of the longest spread of centres.
btDbvtNode* buildTree(Item* first, size_t count, btDbvtNode* parent) {
    if (count == 1) {
        first->leaf->parent = parent;
        return first->leaf;
    }
    btVector3 lo = first->centre, hi = first->centre;
    for (size_t i = 1; i < count; ++i) {
        lo.setMin(first[i].centre);
        hi.setMax(first[i].centre);
    }
    const int axis = (hi - lo).maxAxis();
    // With two or more items both halves get at least one, so the recursion ends even when all
    // centres coincide: 5 items split into 2 and 3.
    const size_t half = count / 2;
    std::nth_element(first, first + half, first + count, [axis](const Item& a, const Item& b) {
        return a.centre[axis] < b.centre[axis];
    });
    btDbvtNode* node = newNode(parent);
    node->childs[0] = buildTree(first, half, node);
    node->childs[1] = buildTree(first + half, count - half, node);
    // The children must be complete first, as a node's box is the union of theirs.
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Each overlapping pair of leaves goes into the pair cache, as Bullet's own tree walk does.
struct PairMaker : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    explicit PairMaker(btDbvtBroadphase& b) : broadphase(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        // A leaf already in the still tree meets itself when that tree is walked with it.
        if (a == b) return;
        btDbvtProxy* pa = proxyOf(a);
        btDbvtProxy* pb = proxyOf(b);
        // Ordered by id, a pair looks the same whichever side of the walk each leaf came from.
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        broadphase.m_paircache->addOverlappingPair(pa, pb);
        ++broadphase.m_newpairs;
    }
};

}  // namespace

StillTreeBroadphase::~StillTreeBroadphase() {
    // Proxies still waiting were never handed out beyond their collision objects; their
    // leaves are in no tree.
    for (btDbvtNode* leaf : waiting_) {
        // The leaf is freed last because proxyOf() reads the proxy's address from it.
        btAlignedFree(proxyOf(leaf));
        btAlignedFree(leaf);
    }
}

btBroadphaseProxy* StillTreeBroadphase::createProxy(const btVector3& aabbMin,
                                                    const btVector3& aabbMax, int shapeType,
                                                    void* userPtr, int collisionFilterGroup,
                                                    int collisionFilterMask,
                                                    btDispatcher* dispatcher) {
    // One group bit outside stillGroups_ is enough to send a proxy down Bullet's path. With
    // stillGroups_ 6, group 2 waits, while group 3 does not, since 3 & ~6 is 1.
    if (!batching_ || (collisionFilterGroup & ~stillGroups_) != 0) {
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = STAGECOUNT;  // the still set: never moved between the trees
    // The same counter serves Bullet's own createProxy, so ids stay distinct across both paths.
    proxy->m_uniqueId = ++m_gid;
    // Bullet later uses the stage to pick the list and the tree it removes a proxy from, so this
    // list has to match the stage set above.
    prepend(proxy, m_stageRoots[STAGECOUNT]);
    btDbvtNode* leaf = newNode(nullptr);
    leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    leaf->data = proxy;
    proxy->leaf = leaf;
    waiting_.push_back(leaf);
    return proxy;
}

void StillTreeBroadphase::endBatch() {
    batching_ = false;
    if (waiting_.empty()) return;
    std::vector<btDbvtNode*> leaves;
    // Emptying waiting_ first keeps the destructor and a later batch from touching leaves that the
    // trees now own or that have been freed.
    leaves.swap(waiting_);
    // 255 leaves go in one by one, 256 as a subtree.
    if (leaves.size() < kSubtreeBatch)
        insertOneByOne(leaves);
    else
        insertAsSubtree(leaves);
}

void StillTreeBroadphase::insertOneByOne(const std::vector<btDbvtNode*>& leaves) {
    btDbvt& still = m_sets[FIXED_SET];
    PairMaker pairs(*this);
    for (btDbvtNode* waiting : leaves) {
        btDbvtProxy* proxy = proxyOf(waiting);
        // Copied out because the waiting leaf is freed next; insert() makes a leaf of its own,
        // which the proxy must then point to.
        const btDbvtVolume volume = waiting->volume;
        btAlignedFree(waiting);
        proxy->leaf = still.insert(volume, proxy);
        still.collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy->leaf, pairs);
        // The new leaf is in this tree by now, so two overlapping proxies of one batch meet when
        // the second goes in.
        still.collideTTpersistentStack(still.m_root, proxy->leaf, pairs);
    }
}

void StillTreeBroadphase::insertAsSubtree(std::vector<btDbvtNode*>& leaves) {
    std::vector<Item> items;
    items.reserve(leaves.size());
    for (btDbvtNode* leaf : leaves) {
        // The centre is half of min plus max, so an axis running from minus to plus infinity gives
        // NaN, which would break the ordering nth_element relies on.
        btVector3 centre = leaf->volume.Center();
        // A box reaching to infinity (a ground plane) sorts at the middle of its axis.
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite(centre[axis])) centre[axis] = 0;
        items.push_back({centre, leaf});
    }
    btDbvtNode* subtree = buildTree(items.data(), items.size(), nullptr);

    btDbvt& still = m_sets[FIXED_SET];
    PairMaker pairs(*this);
    // Both walks come before the join, while the still tree holds only earlier proxies.
    still.collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, subtree, pairs);
    still.collideTTpersistentStack(still.m_root, subtree, pairs);

    if (!still.m_root) {
        still.m_root = subtree;
    } else {
        btDbvtNode* root = newNode(nullptr);
        root->childs[0] = still.m_root;
        root->childs[1] = subtree;
        still.m_root->parent = root;
        subtree->parent = root;
        Merge(root->childs[0]->volume, subtree->volume, root->volume);
        still.m_root = root;
    }
    // insert() would have counted the leaves; hanging the subtree in by hand bypasses it.
    still.m_leaves += int(leaves.size());
}

// Bullet takes the proxy's leaf out of a tree, and a waiting leaf is in none yet.
void StillTreeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    endBatch();
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void StillTreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                  const btVector3& aabbMax, btDispatcher* dispatcher) {
    endBatch();
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void StillTreeBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    endBatch();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

// The ray is tested against the trees alone and would miss waiting proxies.
void StillTreeBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                  btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                  const btVector3& aabbMax) {
    endBatch();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void StillTreeBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                   btBroadphaseAabbCallback& callback) {
    endBatch();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

}  // namespace fw
