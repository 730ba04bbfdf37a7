// Scene files: prefabs, grids, overrides, references and bindings; every broken file refused
// with a message naming the file, the JSON path and what was expected.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestBehaviours.h"
#include "log/Log.h"
#include "scene/SceneLoader.h"
#include "scene/StateHash.h"

using fwtest::Recorder;

namespace {

// Gives each test its own World that reads scenes and prefabs from the test data folder, with the
// test behaviours registered so that scene files can name them. Logging to stderr is off while a
// test runs, so the refusals provoked on purpose do not fill the output.
class SceneFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before a load: a component type the registry does not know is an error in
        // the scene file, as the 'Nope' row below shows. It runs again for each test against the
        // one global registry, so adding a type twice must do no harm.
        fwtest::registerTestTypes();
        fw::setLogToStderr(false);
        world.setAssetRoot(FW_TEST_DATA_DIR);
    }
    // The switch is not part of the world, so it would stay off for later tests if it were not put
    // back here.
    void TearDown() override { fw::setLogToStderr(true); }
    fw::World world;
};

TEST_F(SceneFile, BuildsPrefabsGridsOverridesReferencesAndBindings) {
    // What follows << is evaluated only when the assertion fails, so [0] does not index an empty
    // error list after a good load.
    ASSERT_TRUE(world.loadSceneNow("Farm")) << world.lastLoadErrors()[0];
    EXPECT_EQ(world.sceneIndex(), 0);

    fw::SceneObject* tractor = world.findPath("Farm/Tractor");
    ASSERT_NE(tractor, nullptr);
    EXPECT_EQ(tractor->position(), fw::Vec3(0, 0, 10));
    auto* t = tractor->component<Recorder>();
    EXPECT_EQ(t->label, "mine");                              // override
    EXPECT_EQ(t->target.get(), tractor->find("Cabin/Lamp"));  // prefab-relative path
    EXPECT_EQ(t->peer.get(), t);                              // "." is the prefab's root
    EXPECT_EQ(tractor->find("Cabin/Lamp")->tag(), "Light");
    EXPECT_EQ(tractor->find("Cabin/Lamp")->component<Recorder>()->label, "added");  // added

    EXPECT_EQ(world.countWithTag("Flower"), 12u);
    fw::SceneObject* cell = world.findPath("Farm/Field/Crop_3_2");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->position(), fw::Vec3(106, 0, 10));
    EXPECT_EQ(cell->component<Recorder>()->speed, 2);

    auto* start = world.findPath("Canvas/Start")->component<Recorder>();
    // Compared exactly: the channel has to be the same float as 128 / 255 (about 0.502), not
    // merely close to it.
    EXPECT_EQ(start->tint, (fw::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(start->offset, fw::Vec3(1, 2, 3));
    // The bindings sit on Start's Recorder, but their effects show on the tractor. hit adds 1 and
    // hitBy adds its argument, so three handlers reach 6 only if an integer argument gets through
    // to hitBy; three plain hits would give 3.
    start->press();  // three handlers on one button, called in order
    EXPECT_EQ(t->hits, 6);
    EXPECT_TRUE(tractor->find("Cabin/Lamp")->switchedOn());
}

TEST_F(SceneFile, LoadByBuildIndexAtTheFrameEnd) {
    ASSERT_TRUE(world.loadSceneNow("Farm"));
    // Unlike loadSceneNow, this only asks for the load. The name is still Farm until runFrame
    // reaches its end, so code running in the current frame keeps its scene.
    world.loadScene(1);
    EXPECT_EQ(world.sceneName(), "Farm");
    world.runFrame(0.02f);
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_NE(world.findPath("MenuRoot"), nullptr);
    EXPECT_EQ(world.countWithTag("Flower"), 0u);
    world.loadScene(7);  // no such index: logged, nothing happens
    world.runFrame(0.02f);
    EXPECT_EQ(world.sceneName(), "Menu");
}

TEST_F(SceneFile, ListsOfSmallStructsReadMemberByMemberAndCopyTheirReferences) {
    // Serves the scene text from memory in place of a file. The lambda ignores the name it is
    // given, so whatever scene is asked for gets this text.
    world.setSceneSource([](std::string_view) -> std::optional<std::string> {
        return R"({"objects": [{"name": "Route", "children": [{"name": "Go"}],
            "components": [{"type": "Recorder", "fields": {"stops": [
                {"kind": "drive", "at": {"object": "Route/Go"}, "radius": 3, "marks": [1, 2]},
                {"kind": "press", "target": "Hud/Ok"},
                {"kind": "wait"}]}}]}]})";
    });
    ASSERT_TRUE(world.loadSceneNow("Route")) << world.lastLoadErrors()[0];
    fw::SceneObject& route = *world.findPath("Route");
    const auto& stops = route.component<Recorder>()->stops;
    // An assertion that ends the test, because the lines below index the items and would read past
    // the end of a shorter list.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].kind, fwtest::Stop::Kind::Drive);
    // The file gives the path from the scene's root (Route/Go), while find looks below the object
    // it is called on; both must end at the same child.
    EXPECT_EQ(stops[0].at.get(), route.find("Go"));
    EXPECT_EQ(stops[0].radius, 3);
    EXPECT_EQ(stops[0].marks, (std::vector<int>{1, 2}));
    EXPECT_EQ(stops[1].kind, fwtest::Stop::Kind::Press);
    EXPECT_EQ(stops[1].target, "Hud/Ok");
    EXPECT_EQ(stops[1].radius, 2);  // left out: the default
    EXPECT_EQ(stops[2].kind, fwtest::Stop::Kind::Wait);

    // A copy's references inside the items point at the copy's own parts, and the items count
    // in the state hash.
    fw::SceneObject& copy = world.copy(route);
    // A plain member copy would leave this pointing at the original's Go, so the copying has to
    // reach references held inside the structs of a list.
    EXPECT_EQ(copy.component<Recorder>()->stops[0].at.get(), copy.find("Go"));
    world.destroy(copy);
    world.runFrame(0.02f);
    // No frame runs between the two hashes, so the radius going from its default of 2 to 4 is the
    // only difference they can show.
    const uint64_t same = fw::stateHash(world);
    route.component<Recorder>()->stops[2].radius = 4;
    EXPECT_NE(fw::stateHash(world), same);
}

// One row of the table below. Both members point at string literals, which live as long as the
// program, so rows can be copied freely.
struct Broken {
    // The whole scene text. The large numbers sit just past different limits: 1e999999 does not
    // fit even a double, 1e39 fits a double but not a float, 3000000000 is above the 32-bit
    // maximum of 2147483647, and 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to
    // 32 bits. A grid of 100000 by 100000 is 10^10 cells, a product that itself overflows 32 bits.
    const char* text;
    const char* message;  // a part of the first error
};

// Each row runs as a test of its own with SceneFile's set-up, so one broken text cannot affect the
// next.
class BrokenScene : public SceneFile, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenScene, IsRefusedWithItsPathAndLeavesTheSceneAsItWas) {
    // Gives the failed load something to leave alone. It comes before the source is replaced,
    // because the new source has a text for "Bad" only.
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    world.setSceneSource([](std::string_view name) -> std::optional<std::string> {
        // GetParam is a static member of the fixture, which is why the lambda needs no capture to
        // reach the current row.
        if (name == "Bad") return std::string(GetParam().text);
        return std::nullopt;
    });
    EXPECT_FALSE(world.loadSceneNow("Bad"));
    ASSERT_FALSE(world.lastLoadErrors().empty());
    const std::string& first = world.lastLoadErrors()[0];
    // Looks for a part of the message, so a row can give the full file and path or just the piece
    // that matters to it. On failure the real message is printed.
    EXPECT_NE(first.find(GetParam().message), std::string::npos) << first;
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_NE(world.findPath("MenuRoot"), nullptr);
    // Exactly one root: objects built from the refused file before its error was found would show
    // up here beside MenuRoot.
    EXPECT_EQ(world.roots().size(), 1u);
}

// Rows run from the text as a whole, through object keys, component fields, references, bindings
// and struct lists, to prefabs and grids. Where a list holds a good item before the bad one, the
// expected path ends in index 1, which proves that the position is really counted: {"kind":
// "wait"} passes as stops/0 and the misspelt "radus" is reported at stops/1. A new row should
// break one thing only, since just the first error is compared.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScene,
    ::testing::Values(
        Broken{"{", "scenes/Bad.json: /: not valid JSON"},
        Broken{"[]", "scenes/Bad.json: /: expected an object"},
        Broken{R"({"objects": [{"name": "A", "position": [1e999999, 0, 0]}]})", "not valid JSON"},
        Broken{R"({"objects": 3})", "/objects: expected an array of objects"},
        Broken{R"({"objects": [], "extra": 1})", "/extra: unknown key"},
        Broken{R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour: unknown key"},
        Broken{R"({"objects": [{"tag": "x"}]})", "/objects/0: expected a \"name\""},
        Broken{R"({"objects": [{"name": "A", "position": [1, 2]}]})",
               "/objects/0/position: expected an array of 3 numbers"},
        Broken{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
               "/objects/0/components/0/type: unknown component type 'Nope'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"nope": 1}}]}]})",
            "/objects/0/components/0/fields/nope: Recorder has no field 'nope'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"frames": "7"}}]}]})",
            "fields/frames: expected a 32-bit integer, got a string"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"frames": 1.5}}]}]})",
            "fields/frames: expected a 32-bit integer, got a number"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"frames": 3000000000}}]}]})",
            "out of range"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"target": {"object": "B"}}}]}]})",
            "fields/target/object: no object at the path 'B'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"peer": {"object": "B"}}}]}, {"name": "B"}]})",
            "/objects/0/components/0/fields/peer: the object 'B' has no Recorder"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"targets": [{"object": "A"}, 4]}}]}]})",
            "fields/targets/1: expected {\"object\": path}, got a number"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPress": [{"target": "A", "method": "fly"}]}}]}]})",
            "onPress/0/method: no component of 'A' has a method 'fly'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPress": [{"target": "A", "component": "Recorder", "method": "fly"}]}}]}]})",
            "onPress/0/method: expected a method of Recorder, not 'fly'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPress": [{"target": "A", "method": "hitBy", "arg": "x"}]}}]}]})",
            "onPress/0/arg: hitBy takes an integer"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPress": [{"target": "A", "method": "hitBy", "arg": 4294967297}]}}]}]})",
            "onPress/0/arg: expected a 32-bit integer, got a number out of range"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"speed": 1e39}}]}]})",
            "fields/speed: expected a number, got one too big for a 32-bit float"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": {"kind": "drive"}}}]}]})",
            "fields/stops: expected an array of objects, got an object"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"kind": "wait"}, {"kind": "drive", "radus": 3}]}}]}]})",
            "/objects/0/components/0/fields/stops/1/radus: unknown key (expected kind, target, at, "
            "radius or marks)"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"kind": "wait"}, {"kind": "drive", "radius": "far"}]}}]}]})",
            "fields/stops/1/radius: expected a number, got a string"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"target": "A"}]}}]}]})",
            "fields/stops/0: expected a \"kind\""},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"kind": "fly"}]}}]}]})",
            "fields/stops/0/kind: expected drive, press or wait, got 'fly'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"kind": "drive", "radius": 300}]}}]}]})",
            "fields/stops/0/radius: expected a number from 0 to 100, got 300"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"kind": "press"}]}}]}]})",
            "fields/stops/0: a press needs a target"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"stops": [{"kind": "drive", "at": {"object": "B"}}]}}]}]})",
            "fields/stops/0/at/object: no object at the path 'B'"},
        Broken{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"tint": "#12"}}]}]})",
            "fields/tint: expected a colour"},
        Broken{R"({"objects": [{"prefab": "Nope"}]})", "/objects/0/prefab: no prefab 'Nope'"},
        Broken{R"({"objects": [{"prefab": "../../etc/passwd"}]})",
               "/objects/0/prefab: expected a prefab name"},
        Broken{R"({"objects": [{"prefab": "Loop"}]})", "nested more than 16 deep"},
        Broken{R"({"objects": [{"prefab": "Crop", "overrides": {"Leaf": {"active": false}}}]})",
               "/objects/0/overrides/Leaf: the prefab has no object at 'Leaf'"},
        Broken{
            R"({"objects": [{"name": "F", "grid": {"prefab": "Crop", "count": [-1, 2], "spacing": [1, 1]}}]})",
            "/objects/0/grid/count: expected [columns, rows]"},
        Broken{
            R"({"objects": [{"name": "F", "grid": {"prefab": "Crop", "count": [100000, 100000], "spacing": [1, 1]}}]})",
            "/objects/0/grid/count: more than"}));

// A scene nested too deep for the stack, and a file too big to parse in a sane amount of
// memory, are refused with a line saying why.
TEST_F(SceneFile, DeepOrHugeScenesAreRefusedBeforeTheyExhaustTheStackOrTheMemory) {
    // Builds 12,000 objects, each the only child of the one before, closed by as many "]}" pairs.
    // The text is valid JSON, so the refusal has to come from the depth limit and not from a
    // syntax error. Each object adds two levels, its own braces and its children array.
    std::string deep;
    for (int i = 0; i < 12'000; ++i) deep += R"({"name": "N", "children": [)";
    deep += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < 12'000; ++i) deep += "]}";
    // Captures the local string by reference, so this source must not be used once the test has
    // returned.
    world.setSceneSource([&](std::string_view) -> std::optional<std::string> {
        return R"({"objects": [)" + deep + "]}";
    });
    EXPECT_FALSE(world.loadSceneNow("Deep"));
    ASSERT_FALSE(world.lastLoadErrors().empty());
    EXPECT_NE(world.lastLoadErrors()[0].find("objects nested more than 100 deep"),
              std::string::npos)
        << world.lastLoadErrors()[0];

    // A sparse file: its size is all that is read.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) /
                                       ("fw_huge_scene_" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes running at the same time apart. The
    // loader looks for a scene's file under scenes/ in the asset root, so that folder is needed
    // too.
    std::filesystem::create_directories(root / "scenes");
    { std::ofstream(root / "scenes" / "Huge.json") << "["; }
    // 64 << 20 is 67108864 bytes, so one more is the smallest size refused, and 67108865 is the
    // number expected in the message. The content, "[" followed by zero bytes, is not valid JSON:
    // if the file were parsed first, the error would be a different one.
    std::filesystem::resize_file(root / "scenes" / "Huge.json", (size_t(64) << 20) + 1);
    // Drops the source that refers to the local string and lets the loader read files again, now
    // below the new root.
    world.setSceneSource({});
    world.setAssetRoot(root);
    EXPECT_FALSE(world.loadSceneNow("Huge"));
    ASSERT_FALSE(world.lastLoadErrors().empty());
    // Compares the whole message, so the size, the limit and the file name all have to be right.
    EXPECT_EQ(world.lastLoadErrors()[0],
              "scenes/Huge.json: is 67108865 bytes; scene files above 64 MB are refused");
    std::filesystem::remove_all(root);
}

// isSafeName is called without a loader or a world, so this needs no fixture.
TEST(SceneNames, StayInsideTheirFolder) {
    // A slash may lead into a subfolder, and spaces, underscores and a dot inside a name are
    // allowed.
    for (const char* good : {"Gameplay", "GamePlay_City", "farm/Tractor", "Crop 2", "v1.2"})
        EXPECT_TRUE(fw::SceneLoader::isSafeName(good)) << good;
    // Refused are the empty name, a leading slash, an empty part between slashes, a leading dot, a
    // backslash and a colon. A ".." part is refused wherever it stands, even in a/../b, which
    // would still end inside the folder.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", ".hidden", "a\\b", "a:b"})
        EXPECT_FALSE(fw::SceneLoader::isSafeName(bad)) << bad;
}

}  // namespace
