#include "bot/SweepPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bot {
namespace {

using fw::Vec2;

constexpr float kArcStep = 1;  // metres between the points of a planned turn
constexpr float kPi = std::numbers::pi_v<float>;

float sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// The points of an arc round `centre` from angle a0 to a1 (radians), a0 itself left out; the
// arc is worked out in a frame with `origin` at (0, 0), `across` as x and `ahead` as y.
void addArc(GroundPath& p, Vec2 origin, Vec2 across, Vec2 ahead, Vec2 centre, float radius,
            float a0, float a1) {
    const int n = std::max(2, static_cast<int>(std::ceil(std::abs(a1 - a0) * radius / kArcStep)));
    for (int i = 1; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 local = centre + radius * Vec2(std::cos(a), std::sin(a));
        p.points.push_back(origin + across * local.x + ahead * local.y);
        p.turning.push_back(true);
    }
}

// A turn from the lane end `exit`, heading `ahead`, into the lane `gap` metres to the side
// `across`, heading back. Worked out with the exit at (0, 0) heading +y and the next lane at
// x = gap: two quarter circles when the gap allows, otherwise a loop that first swings away.
void addTurn(GroundPath& p, Vec2 exit, Vec2 ahead, Vec2 across, float gap, float r) {
    if (gap >= 2 * r) {
        addArc(p, exit, across, ahead, {r, 0}, r, kPi, kPi / 2);
        addArc(p, exit, across, ahead, {gap - r, 0}, r, kPi / 2, 0);
    } else {
        const float reach = gap / 2 + r;
        const float y0 = std::sqrt(std::max(0.0f, 4 * r * r - reach * reach));
        const float a = std::atan2(y0, reach);
        addArc(p, exit, across, ahead, {-r, 0}, r, 0, a);
        addArc(p, exit, across, ahead, {gap / 2, y0}, r, a + kPi, -a);
        addArc(p, exit, across, ahead, {gap + r, 0}, r, kPi - a, kPi);
    }
    p.turning.back() = false;  // the last point starts the next lane
}

// The lane order 0, m, 1, m + 1, ... for `lanes` lanes (m: half of them, rounded up).
std::vector<int> laneOrder(int lanes) {
    std::vector<int> order;
    const int half = (lanes + 1) / 2;
    for (int i = 0; i < half; ++i) {
        order.push_back(i);
        if (i + half < lanes) order.push_back(i + half);
    }
    return order;
}

}  // namespace

GroundPath planSweep(Vec2 start, Vec2 far, float laneWidth, float headland, float turnRadius) {
    const Vec2 d = far - start;
    const bool alongZ = std::abs(d.y) >= std::abs(d.x);
    const Vec2 ahead = alongZ ? Vec2(0, sign(d.y)) : Vec2(sign(d.x), 0);
    const Vec2 across = alongZ ? Vec2(sign(d.x), 0) : Vec2(0, sign(d.y));
    const float length = alongZ ? std::abs(d.y) : std::abs(d.x);
    const float width = alongZ ? std::abs(d.x) : std::abs(d.y);
    const int lanes = std::max(1, static_cast<int>(std::ceil(width / laneWidth - 1e-4f)));
    auto offset = [&](int lane) {
        if (lanes == 1) return width / 2;
        return laneWidth / 2 + static_cast<float>(lane) * (width - laneWidth) / float(lanes - 1);
    };
    const std::vector<int> order = laneOrder(lanes);
    GroundPath p;
    for (size_t k = 0; k < order.size(); ++k) {
        const bool forward = k % 2 == 0;
        const Vec2 base = start + across * offset(order[k]);
        const Vec2 from = base + ahead * (forward ? -headland : length + headland);
        const Vec2 to = base + ahead * (forward ? length + headland : -headland);
        if (k == 0) {
            p.points.push_back(from);
            p.turning.push_back(false);
        }
        p.points.push_back(to);
        p.turning.push_back(true);
        if (k + 1 == order.size()) break;
        const float side = offset(order[k + 1]) - offset(order[k]);
        addTurn(p, to, forward ? ahead : -ahead, across * sign(side), std::abs(side), turnRadius);
    }
    p.turning.back() = false;
    return p;
}

}  // namespace bot
