/*
 * Sets up a world, input state and interface service for each test and plays the input phase by
 * hand. Pointer helpers turn canvas points into view pixels, feed the input state, then run
 * phase(), so the interface has handled the event on return.
 */
#include "UiFixture.h"

#include "TypeList.h"
#include "scene/TypeInfo.h"

namespace fwtest {

FW_DEFINE_BEHAVIOUR(Recorder)

void Recorder::describe(fw::Describe<Recorder>& d) {
    d.method("first", &Recorder::first)
        .method("second", &Recorder::second)
        .method("note", &Recorder::note);
}

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> calls;
    return calls;
}

UiFixture::UiFixture() {
    // The type registry is global while a fixture is built per test, so registration runs once per
    // process.
    static const bool registered = [] {
        fw::registerAllTypes();
        fw::TypeRegistry::global().add<Recorder>();
        return true;
    }();
    (void)registered;
    Recorder::journal().clear();
    input.setViewSize(kView);
    world.setService(&input);
    world.setService(&ui);
    world.addSystem(ui);
}

UiFixture::~UiFixture() {
    // ui is declared after world and so destroyed first; the world must not keep pointing at it.
    world.setService<fw::UiSystem>(nullptr);
}

void UiFixture::load(const std::string& objects) {
    const std::string text = R"({"objects": [)" + objects + "]}";
    world.setSceneSource([text](std::string_view) -> std::optional<std::string> { return text; });
    ASSERT_TRUE(world.loadSceneNow("UiTest"));
    for (const std::string& e : world.lastLoadErrors()) ADD_FAILURE() << e;
}

void UiFixture::phase() {
    // Pointers are handled before beginFrame() moves the input on to the next frame.
    ui.handlePointers(input);
    input.beginFrame();
}

void UiFixture::down(std::int64_t finger, glm::vec2 canvas) {
    input.touchDown(finger, pixel(canvas));
    phase();
}

void UiFixture::move(std::int64_t finger, glm::vec2 canvas) {
    input.touchMove(finger, pixel(canvas));
    phase();
}

void UiFixture::up(std::int64_t finger, glm::vec2 canvas) {
    input.touchUp(finger, pixel(canvas));
    phase();
}

void UiFixture::click(glm::vec2 canvas) {
    // Press and release share one phase; canvas (150, 150) becomes pixel (150, 930).
    input.mouseMove(pixel(canvas));
    input.mouseButtonDown(fw::MouseButton::Primary);
    input.mouseButtonUp(fw::MouseButton::Primary);
    phase();
}

std::string UiFixture::targetName(glm::vec2 canvas) {
    ui.layout(kView);
    const fw::Behaviour* target = ui.targetAt(pixel(canvas));
    return target ? target->object().name() : "";
}

}  // namespace fwtest
