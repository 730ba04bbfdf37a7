/*
 * Ties the test behaviours to the names by which scene files and by-name calls reach them. Each
 * describe pairs a key or method name with the C++ member behind it, and registerTestTypes puts
 * the behaviours into the global registry, which has to happen before a scene that uses them is
 * loaded.
 */
#include "TestBehaviours.h"

namespace fwtest {

void Stop::describe(fw::DescribeStruct<Stop>& d) {
    // required() and range() apply to the member named just before them: kind must be given, and
    // radius must lie from 0 to 100.
    d.member("kind", &Stop::kind,
             {{"drive", Kind::Drive}, {"press", Kind::Press}, {"wait", Kind::Wait}})
        .required()
        .member("target", &Stop::target)
        .member("at", &Stop::at)
        .member("radius", &Stop::radius)
        .range(0, 100)
        .member("marks", &Stop::marks)
        .check([](const Stop& s) -> std::string {
            // An empty string means the item passes; other text becomes the error.
            return s.kind == Kind::Press && s.target.empty() ? "a press needs a target" : "";
        });
}

FW_DEFINE_BEHAVIOUR(Recorder)
void Recorder::describe(fw::Describe<Recorder>& d) {
    d.field("frames", &Recorder::frames)
        .field("speed", &Recorder::speed)
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .field("targets", &Recorder::targets)
        .field("onPress", &Recorder::onPress)
        .field("offset", &Recorder::offset)
        .field("tint", &Recorder::tint)
        .field("flag", &Recorder::flag)
        .field("stops", &Recorder::stops)
        .method("press", &Recorder::press)
        .method("hit", &Recorder::hit)
        .method("hitBy", &Recorder::hitBy)
        .method("showTarget", &Recorder::showTarget)
        .method("blink", &Recorder::blink);
}

// Notes each stage, so the journal shows which wait has ended: first game time, then real time.
fw::Routine Recorder::blink() {
    note("blink0");
    co_await fw::waitSeconds(1);
    note("blink1");
    co_await fw::waitRealSeconds(1);
    note("blink2");
}

FW_DEFINE_BEHAVIOUR(Idle)
void Idle::describe(fw::Describe<Idle>&) {}

FW_DEFINE_BEHAVIOUR(Marker)
void Marker::describe(fw::Describe<Marker>&) {}

void registerTestTypes() {
    fw::TypeRegistry::global().add<Recorder>();
    fw::TypeRegistry::global().add<Idle>();
    fw::TypeRegistry::global().add<Marker>();
}

}  // namespace fwtest
