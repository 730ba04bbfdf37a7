#include "UiFixture.h"
#include "scene/TypeInfo.h"
#include "ui/Button.h"

namespace fwtest {
namespace {

// An element at (x, y) from the canvas's bottom left, w x h, with components and children.
std::string box(const std::string& name, float x, float y, float w, float h,
                const std::string& components = "", const std::string& children = "") {
    std::string out = R"({"name": ")" + name + R"(", "components": [{"type": "UiRect", "fields": {
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [)" +
                      std::to_string(w) + ", " + std::to_string(h) + R"(], "anchoredPosition": [)" +
                      std::to_string(x) + ", " + std::to_string(y) + "]}}";
    if (!components.empty()) out += ", " + components;
    out += "]";
    if (!children.empty()) out += R"(, "children": [)" + children + "]";
    return out + "}";
}

std::string canvas(const std::string& children) {
    return R"({"name": "Log", "components": [{"type": "Recorder"}]},
              {"name": "Other", "components": [{"type": "Recorder"}]},
              {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}";
}

std::string button(const std::string& extra = "") {
    return R"({"type": "Button", "fields": {"onPress": [
                 {"target": "Log", "component": "Recorder", "method": "first"},
                 {"target": "Other", "component": "Recorder", "method": "note", "arg": "pressed"},
                 {"target": "Log", "component": "Recorder", "method": "second"}])" +
           extra + "}}";
}

constexpr const char* kImage = R"({"type": "Image"})";
constexpr const char* kLabel = R"({"type": "TextLabel", "fields": {"text": "Go"}})";
constexpr const char* kDecoration = R"({"type": "Image", "fields": {"blocksPointer": false}})";

class HitTesting : public UiFixture {};

TEST_F(HitTesting, TopmostTakerWinsAndHandsThePointerToItsButton) {
    load(canvas(
        box("Back", 0, 0, 1000, 1000, button()) + "," +
        box("Play", 100, 100, 300, 200, std::string(kImage) + "," + button(),
            box("Icon", 0, 0, 100, 100, kImage) + "," + box("Caption", 100, 0, 200, 200, kLabel)) +
        "," + box("Sticker", 380, 100, 100, 100, kDecoration) + "," +
        box("Hidden", 600, 600, 200, 200, button()) + "," +
        box("Dialog", 700, 700, 300, 300, kImage)));
    world.findPath("Canvas/Hidden")->setActive(false);
    struct Case {
        glm::vec2 at;
        const char* target;
    };
    for (const Case& c : {Case{{50, 50}, "Back"}, Case{{150, 250}, "Play"},
                          Case{{150, 150}, "Play"},  // on the icon: goes to its button
                          Case{{250, 150}, "Play"},  // on the caption: labels never block
                          Case{{390, 150}, "Play"},  // a decoration lets it through
                          Case{{650, 650}, "Back"},  // an inactive button is not there
                          Case{{750, 750}, ""},      // a dialog's background swallows it
                          Case{{1500, 900}, ""},
                          // The low edges are inside, the high ones not.
                          Case{{100, 100}, "Play"}, Case{{400, 150}, "Back"}}) {
        EXPECT_EQ(targetName(c.at), c.target) << c.at.x << "," << c.at.y;
    }
}

TEST_F(HitTesting, AClickPressesOnceWithEveryHandlerInOrder) {
    load(canvas(box("Play", 100, 100, 300, 200, std::string(kImage) + "," + button())));
    click({150, 150});
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"Log.first", "Other:pressed", "Log.second"}));
    // Going down on it and letting go elsewhere is no press; the button is held meanwhile.
    Recorder::journal().clear();
    auto& play = component<fw::Button>("Canvas/Play");
    down(1, {150, 150});
    EXPECT_TRUE(play.held());
    move(1, {900, 900});
    EXPECT_TRUE(play.held());
    up(1, {900, 900});
    EXPECT_FALSE(play.held());
    EXPECT_TRUE(Recorder::journal().empty());
    // A pointer that goes down elsewhere and comes up on it is no press either.
    down(2, {900, 900});
    up(2, {150, 150});
    EXPECT_TRUE(Recorder::journal().empty());
}

TEST_F(HitTesting, ANonInteractableButtonIgnoresPointersKeysAndCalls) {
    load(canvas(box("Play", 100, 100, 300, 200, button(R"(, "keys": ["Space"])"))));
    auto& play = component<fw::Button>("Canvas/Play");
    play.setInteractable(false);
    click({150, 150});
    play.press();
    input.keyDown("Space");
    world.runFrame(1.0f / 60);
    EXPECT_TRUE(Recorder::journal().empty());
    EXPECT_FALSE(play.held());
    EXPECT_LT(play.tint().a, 1.0f);
}

// A pedal held by one finger stays held while another finger taps a button; each finger
// keeps what it went down on.
TEST_F(HitTesting, MultiTouchHoldsAPedalWhileAButtonIsTapped) {
    load(canvas(box("Gas", 0, 0, 200, 300, R"({"type": "Image"}, {"type": "Button", "fields": {
                    "onDown": [{"target": "Log", "component": "Recorder", "method": "note", "arg": "gas down"}],
                    "onUp": [{"target": "Log", "component": "Recorder", "method": "note", "arg": "gas up"}]}})") +
                "," + box("Horn", 1500, 0, 200, 200, std::string(kImage) + "," + button())));
    auto& gas = component<fw::Button>("Canvas/Gas");
    down(1, {100, 100});
    EXPECT_TRUE(gas.held());
    down(2, {1600, 100});
    up(2, {1600, 100});
    move(1, {120, 140});
    EXPECT_TRUE(gas.held());
    up(1, {120, 140});
    EXPECT_FALSE(gas.held());
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"Log:gas down", "Log.first", "Other:pressed", "Log.second",
                                        "Log:gas up"}));
}

TEST_F(HitTesting, HidingAHeldButtonEndsItsHoldAndItsPointerPressesNothingLater) {
    load(canvas(box("Play", 100, 100, 300, 200, std::string(kImage) + "," + button())));
    auto& play = component<fw::Button>("Canvas/Play");
    down(1, {150, 150});
    world.findPath("Canvas/Play")->setActive(false);
    EXPECT_FALSE(play.held());
    world.findPath("Canvas/Play")->setActive(true);
    up(1, {150, 150});
    EXPECT_TRUE(Recorder::journal().empty());
}

// Keys and gamepad buttons press bound buttons in the frame they go down, and hold them until
// they go up.
TEST_F(HitTesting, BoundKeysPressAndHoldTheirButton) {
    load(canvas(box("Play", 100, 100, 300, 200, button(R"(, "keys": ["Space", "PadA"])"))));
    auto& play = component<fw::Button>("Canvas/Play");
    world.runFrame(1.0f / 60);  // first frames
    input.keyDown("PadA");
    world.runFrame(1.0f / 60);
    EXPECT_EQ(Recorder::journal().size(), 3u);
    EXPECT_TRUE(play.held());
    input.beginFrame();
    world.runFrame(1.0f / 60);  // held, not pressed again
    EXPECT_EQ(Recorder::journal().size(), 3u);
    input.keyUp("PadA");
    world.runFrame(1.0f / 60);
    EXPECT_FALSE(play.held());
    input.beginFrame();
    input.keyDown("Return");  // not one of its keys
    world.runFrame(1.0f / 60);
    EXPECT_EQ(Recorder::journal().size(), 3u);
}

// Hides its object when called: a dialog's close button.
class Closer : public fw::Behaviour {
    FW_BEHAVIOUR(Closer)
  public:
    void close() { object().setActive(false); }
};
void Closer::describe(fw::Describe<Closer>& d) {
    d.method("close", &Closer::close);
}
FW_DEFINE_BEHAVIOUR(Closer)

// A key presses a button only where a click would reach it: a dialog's backdrop shields what
// lies under it, and the dialog's button that shares a key with one beneath presses alone,
// though its press closes the dialog in the same frame. With the dialog gone, the key reaches
// the button beneath again.
TEST_F(HitTesting, AKeyPressesOnlyWhatAClickAtTheButtonWouldReach) {
    fw::TypeRegistry::global().add<Closer>();
    const auto noting = [](const char* what) {
        return std::string(R"({"type": "Button", "fields": {"keys": ["Return"], "onPress": [
                 {"target": "Log", "component": "Recorder", "method": "note", "arg": ")") +
               what + R"("}]}})";
    };
    load(canvas(
        box("Play", 100, 100, 300, 200, std::string(kImage) + "," + noting("play")) + "," +
        box("Corner", 1700, 900, 200, 100, std::string(kImage) + "," + noting("corner")) + "," +
        box("Dialog", 0, 0, 1600, 1080, std::string(kImage) + R"(, {"type": "Closer"})",
            box("Ok", 600, 400, 300, 150, std::string(kImage) + R"(, {"type": "Button", "fields": {
                          "keys": ["Return"], "onPress": [
                          {"target": "Log", "component": "Recorder", "method": "note", "arg": "ok"},
                          {"target": "Canvas/Dialog", "component": "Closer", "method": "close"}]}})"))));
    const auto pressReturn = [&] {
        input.beginFrame();
        input.keyDown("Return");
        world.runFrame(1.0f / 60);
        input.beginFrame();
        input.keyUp("Return");
        world.runFrame(1.0f / 60);
    };
    world.runFrame(1.0f / 60);  // first frames
    pressReturn();
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"Log:corner", "Log:ok"}));
    EXPECT_FALSE(world.findPath("Canvas/Dialog")->activeInScene());
    Recorder::journal().clear();
    pressReturn();
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"Log:play", "Log:corner"}));
}

}  // namespace
}  // namespace fwtest
