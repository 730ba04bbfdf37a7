// A physics step through the scene glue with four tractors on raycast vehicles driving full
// lock circles through a field of still trigger volumes (each with a behaviour told of its
// events), and the same field ten times larger: the step should cost the same.
//   fw_bench_vehicle --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "input/InputState.h"
#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/GroundPlane.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "scene/Describe.h"
#include "scene/World.h"
#include "support/TriggerField.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSystem.h"

namespace {

using fwbench::plant;
using fwbench::Tally;

void addTractor(fw::World& world, fw::Vec3 at) {
    fw::SceneObject& t = world.createObject("Tractor");
    t.setPosition(at);
    auto& box = t.addComponent<fw::BoxCollider>();
    box.size = {2.0f, 1.4f, 3.6f};
    box.center = {0, 0.7f, 0};
    t.addComponent<fw::RigidBody>().mass = 2000;
    t.addComponent<fw::VehicleController>();
    t.addComponent<Tally>();
    fw::SceneObject& plough = world.createObject("Plough", &t);
    plough.setLocalPosition({0, 0, -3});
    auto& blade = plough.addComponent<fw::BoxCollider>();
    blade.size = {3, 1, 1};
    blade.isTrigger = true;
}

void BM_VehicleStepFourTractors(benchmark::State& state) {
    fw::setLogToStderr(false);
    auto input = std::make_unique<fw::InputState>();
    auto world = std::make_unique<fw::World>();
    world->setService(input.get());
    fw::PhysicsSystem* physics = &world->makeSystem<fw::PhysicsSystem>();
    fw::VehicleSystem* vehicles = &world->makeSystem<fw::VehicleSystem>();
    world->createObject("Ground").addComponent<fw::GroundPlane>();
    plant(*world, int(state.range(0)));
    for (int i = 0; i < 4; ++i) addTractor(*world, {20.0f + 15.0f * float(i), 1.2f, 30.0f});
    input->holdPedal("gas");
    input->holdPedal("right");
    vehicles->readInput(*world);
    for (int i = 0; i < 200; ++i) physics->fixedStep(*world, fw::kFixedStep);  // up to speed
    const size_t before = Tally::heard;
    for (auto _ : state) physics->fixedStep(*world, fw::kFixedStep);
    state.counters["events/step"] = double(Tally::heard - before) / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_VehicleStepFourTractors)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
