// The inspector's mapping from field kinds to widgets, and its one way back into a component:
// values round-trip through setField / setFieldItem and the reflection's get, list items are
// added and removed, and values, items or fields that do not fit are refused with the
// component left as it was.
#include <cstdint>

#include <gtest/gtest.h>

#include "EditorTestScene.h"
#include "editor/FieldEditing.h"
#include "editor/ListEditQueue.h"
#include "editor/ToggleQueue.h"
#include "scene/World.h"

namespace fw {
namespace {

using fwtest::FieldSampler;

// Field values compared by content (a bound call has no equality of its own).
bool same(const FieldScalar& a, const FieldScalar& b) {
    // The index check must come first, because the visitor reads b with std::get<T>, which throws
    // when b holds another alternative. With it, int32_t{1} against 1.0f is simply unequal.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // A compile-time branch is needed here: in a plain if, the == below would still be
            // compiled for CallBinding. Target and method decide equality for calls; nothing else
            // in the binding is looked at.
            if constexpr (std::is_same_v<T, CallBinding>) {
                const auto& y = std::get<CallBinding>(b);
                return x.target == y.target && x.method == y.method;
            } else {
                return x == std::get<T>(b);
            }
        },
        a);
}

// GoogleTest builds a new fixture for each TEST_F, so each test edits its own world and sampler
// and may leave them changed.
class FieldEditing : public ::testing::Test {
  protected:
    void SetUp() override {
        fwtest::registerTestTypes();
        // The source ignores the name it is asked for, so any scene name would load the same test
        // scene.
        world.setSceneSource([](std::string_view) { return fwtest::editorTestScene(); });
        ASSERT_TRUE(world.loadSceneNow("EditorTest"));
        sampler = world.findPath("Crate")->component<FieldSampler>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use sampler
        // without checking it again.
        ASSERT_NE(sampler, nullptr);
    }
    // Looks only in FieldSampler's own type; a field of another component type has to be fetched
    // from that type, as the list test does for MeshRenderer.
    const FieldInfo& field(const char* name) {
        const FieldInfo* f = FieldSampler::staticType().field(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }

    World world;
    // Borrowed from the loaded scene, not owned: it is good only while Crate and this component
    // exist, so tests that need a dying component use Beacon instead.
    FieldSampler* sampler = nullptr;
};

// Editability is asked of the widget, not of the kind, so kinds that share a widget share the
// answer. Struct records are read-only as well, through RecordLabel.
TEST(FieldWidgets, EveryKindHasItsWidgetAndOnlyReferencesAndCallsAreReadOnly) {
    struct Case {
        ValueKind kind;
        FieldWidget widget;
        bool editable;
    };
    const Case cases[] = {
        {ValueKind::Bool, FieldWidget::Checkbox, true},
        {ValueKind::Int, FieldWidget::IntegerInput, true},
        {ValueKind::Float, FieldWidget::NumberDrag, true},
        {ValueKind::String, FieldWidget::TextInput, true},
        {ValueKind::Vec2, FieldWidget::Vec2Drag, true},
        {ValueKind::Vec3, FieldWidget::Vec3Drag, true},
        {ValueKind::Color, FieldWidget::ColourEdit, true},
        {ValueKind::Object, FieldWidget::ReferenceLabel, false},
        {ValueKind::Component, FieldWidget::ReferenceLabel, false},
        {ValueKind::Call, FieldWidget::CallLabel, false},
        {ValueKind::Struct, FieldWidget::RecordLabel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(widgetFor(c.kind), c.widget);
        EXPECT_EQ(editable(widgetFor(c.kind)), c.editable);
    }
}

TEST_F(FieldEditing, ValuesOfEveryKindRoundTripThroughTheInspectorsSetter) {
    // A live object of the scene, so that the target row stores a real reference before the row
    // after it clears the field.
    SceneObject* com = world.findPath("Crate/COM");
    struct Case {
        const char* field;
        FieldScalar value;
    };
    // The spelled-out types pick the variant's alternative: a bare nullptr would not say whether
    // an object or a component reference is meant. The rows run in order on one sampler, so the
    // second target row clears what the first one set.
    const Case cases[] = {
        {"flag", false},
        {"count", int32_t{-42}},
        {"speed", 0.125f},
        {"label", std::string("a # and a % in a name")},
        {"offset", Vec2(-3, 4.5f)},
        {"direction", Vec3(1, -2, 3)},
        {"tint", Color{0.1f, 0.2f, 0.3f, 0.4f}},
        {"target", com},
        {"target", static_cast<SceneObject*>(nullptr)},
        {"mesh", static_cast<Behaviour*>(nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(setField(*sampler, field(c.field), c.value));
        // Read back through the reflection instead of the member, so the setter and the getter are
        // checked against each other.
        EXPECT_TRUE(same(field(c.field).get(*sampler).scalar, c.value));
    }
    // The lists start with two items each, and an item edit must leave its neighbour alone:
    // weights {0.25, 0.5} with 9.5 at index 1 becomes {0.25, 9.5}, and "back" stays behind the new
    // "left".
    ASSERT_TRUE(setFieldItem(*sampler, field("weights"), 1, 9.5f));
    ASSERT_TRUE(setFieldItem(*sampler, field("names"), 0, std::string("left")));
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.25f, 9.5f}));
    EXPECT_EQ(sampler->names, (std::vector<std::string>{"left", "back"}));
}

TEST_F(FieldEditing, ValuesThatDoNotFitAreRefusedAndChangeNothing) {
    Behaviour* notAMesh = sampler;  // a component, but not a MeshRenderer
    struct Case {
        const char* field;
        FieldScalar value;
    };
    // No conversion is made, not even an obvious one: 1.5 is not cut to an int, 1 is not taken for
    // true, and a Vec2 is not widened to a Vec3. The mesh row has the right kind but the wrong
    // component type, and monostate, the variant's empty state, does not clear a field.
    const Case wrongKind[] = {
        {"speed", std::string("fast")}, {"count", 1.5f},    {"flag", int32_t{1}},
        {"direction", Vec2(1, 2)},      {"mesh", notAMesh}, {"target", notAMesh},
        {"speed", std::monostate{}},
    };
    for (const Case& c : wrongKind) {
        SCOPED_TRACE(c.field);
        // Taken anew for each row, so the comparison needs no knowledge of the scene's starting
        // values.
        const FieldValue before = field(c.field).get(*sampler);
        EXPECT_FALSE(setField(*sampler, field(c.field), c.value));
        EXPECT_TRUE(same(field(c.field).get(*sampler).scalar, before.scalar));
    }
    // Lists are set item by item, inside their length; plain fields are not lists.
    EXPECT_FALSE(setField(*sampler, field("weights"), 1.0f));
    // The list has two items, so index 2 is the first one past its end.
    EXPECT_FALSE(setFieldItem(*sampler, field("weights"), 2, 1.0f));
    // Here the index is good and only the kind is wrong, so the refusal must come from the value
    // check.
    EXPECT_FALSE(setFieldItem(*sampler, field("weights"), 0, std::string("heavy")));
    EXPECT_FALSE(setFieldItem(*sampler, field("speed"), 0, 1.0f));
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(sampler->speed, 2.5f);
    // After the refused notAMesh the reference still leads to the crate's own MeshRenderer.
    EXPECT_EQ(sampler->object().component<MeshRenderer>(), sampler->mesh.get());
}

TEST_F(FieldEditing, ListItemsAreAddedAndRemovedAndBadRemovalsChangeNothing) {
    // A new item copies the last one; removing one moves the later ones up.
    ASSERT_TRUE(addFieldItem(*sampler, field("weights")));
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.25f, 0.5f, 0.5f}));
    ASSERT_TRUE(removeFieldItem(*sampler, field("weights"), 0));
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_FALSE(removeFieldItem(*sampler, field("weights"), 2));
    // The largest index catches a bounds check written as index + 1 <= size, where the sum would
    // wrap to 0 and pass.
    EXPECT_FALSE(removeFieldItem(*sampler, field("weights"), SIZE_MAX));
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.5f, 0.5f}));

    // Emptied, a list has nothing to remove, and its next item is the kind's default.
    ASSERT_TRUE(removeFieldItem(*sampler, field("names"), 1));
    // The names are removed from the back, 1 and then 0, so both indices are valid when used; the
    // third call meets an empty list.
    ASSERT_TRUE(removeFieldItem(*sampler, field("names"), 0));
    EXPECT_FALSE(removeFieldItem(*sampler, field("names"), 0));
    EXPECT_TRUE(sampler->names.empty());
    ASSERT_TRUE(addFieldItem(*sampler, field("names")));
    EXPECT_EQ(sampler->names, (std::vector<std::string>{""}));

    // Plain fields are not lists, and a field of another type is never used on this one.
    EXPECT_FALSE(addFieldItem(*sampler, field("speed")));
    EXPECT_FALSE(removeFieldItem(*sampler, field("count"), 0));
    // The Color offered below is the right kind for this field, so what has to be noticed is that
    // the field belongs to MeshRenderer and not to the sampler.
    const FieldInfo& meshColour = *MeshRenderer::staticType().field("colour");
    EXPECT_FALSE(setField(*sampler, meshColour, Color{1, 0, 0, 1}));
    EXPECT_FALSE(addFieldItem(*sampler, meshColour));
    EXPECT_EQ(sampler->speed, 2.5f);
    EXPECT_EQ(sampler->count, 7);

    // Every kind's default fits a list of that kind, so "+" on an empty list always adds.
    for (ValueKind kind : {ValueKind::Bool, ValueKind::Int, ValueKind::Float, ValueKind::String,
                           ValueKind::Vec2, ValueKind::Vec3, ValueKind::Color, ValueKind::Object,
                           ValueKind::Component, ValueKind::Call}) {
        // A bare description with no component behind it: valueFits has only the kind and the
        // array flag to go by. Struct is not among the kinds tried, as lists of structs refuse new
        // items.
        FieldInfo list{{.name = "list", .kind = kind, .array = true}};
        EXPECT_TRUE(valueFits(list, defaultItem(kind))) << static_cast<int>(kind);
    }
}

TEST_F(FieldEditing, ListEditsWaitForApplyAndSkipWhatIsGone) {
    SceneObject& beacon = *world.findPath("Beacon");
    // A second sampler whose edit will be waiting when it is destroyed, while the edits for the
    // first one must still go through.
    FieldSampler& doomed = beacon.addComponent<FieldSampler>();
    doomed.weights = {1, 2};
    ListEditQueue edits;
    edits.remove(*sampler, field("weights"), 1);
    // Asked against the list as shown; by the time it is applied, past its end.
    edits.remove(*sampler, field("weights"), 1);
    edits.add(*sampler, field("weights"));
    edits.remove(doomed, field("weights"), 0);
    // Queuing alone has changed nothing yet.
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.25f, 0.5f}));
    world.destroy(doomed);
    // The frame runs between destroy and apply, so the queue meets a component that is already
    // gone.
    world.runFrame(1.0f / 60);
    edits.apply();
    // Traced in order from {0.25, 0.5}: the first removal leaves {0.25}, the second finds no index
    // 1 and is skipped, and the add copies the last item, giving {0.25, 0.25}.
    EXPECT_EQ(sampler->weights, (std::vector<float>{0.25f, 0.25f}));
    // Skipped edits leave the queue too, so they are not tried again at the next apply.
    EXPECT_TRUE(edits.empty());
}

TEST_F(FieldEditing, ReferencesAndCallsReadAsTheirTargetsPaths) {
    // An object reads as its path alone; a component adds its type in brackets, and a call adds
    // the method and its quoted argument.
    EXPECT_EQ(valueText(field("target").get(*sampler).scalar), "Ground");
    EXPECT_EQ(valueText(field("mesh").get(*sampler).scalar), "Crate (MeshRenderer)");
    EXPECT_EQ(valueText(field("onDone").get(*sampler).scalar),
              "Crate (FieldSampler).say(\"done\")");
    EXPECT_EQ(objectPath(*world.findPath("Crate/COM")), "Crate/COM");
    // A target destroyed reads as none, not as a dangling name.
    world.findPath("Ground")->destroy();
    world.runFrame(1.0f / 60);
    EXPECT_EQ(valueText(field("target").get(*sampler).scalar), "none");
}

TEST_F(FieldEditing, ListsOfSmallStructsReadMemberByMemberAndAreNotEdited) {
    const FieldInfo& waypoints = field("waypoints");
    const FieldValue value = waypoints.get(*sampler);
    // Fatal on a wrong count, since records[0] and records[1] are read next.
    ASSERT_EQ(value.records.size(), 2u);
    // The struct's type is passed beside the record to describe its members; an empty reference
    // inside a record reads as "none", as it does for a plain field.
    EXPECT_EQ(recordText(*waypoints.structType, value.records[0]),
              "mode: run, at: (1, 2, 3), marker: Beacon");
    EXPECT_EQ(recordText(*waypoints.structType, value.records[1]),
              "mode: walk, at: (0, 0.5, 0), marker: none");
    EXPECT_FALSE(addFieldItem(*sampler, waypoints));
    EXPECT_FALSE(removeFieldItem(*sampler, waypoints, 0));
    EXPECT_FALSE(setFieldItem(*sampler, waypoints, 0, FieldScalar{}));
    EXPECT_EQ(sampler->waypoints.size(), 2u);
}

TEST_F(FieldEditing, TogglesWaitForApplyAndSkipWhatIsGone) {
    SceneObject& crate = *world.findPath("Crate");
    SceneObject& beacon = *world.findPath("Beacon");
    ToggleQueue toggles;
    // The object's switch and the component's are separate flags, so both are queued and both are
    // checked before and after apply.
    toggles.setActive(crate, false);
    toggles.setEnabled(*sampler, false);
    toggles.setActive(beacon, false);
    EXPECT_TRUE(crate.switchedOn());
    EXPECT_TRUE(sampler->enabled());
    // Destroyed with its toggle still queued; apply has to pass over it and still carry out the
    // two for the crate.
    beacon.destroy();
    world.runFrame(1.0f / 60);
    toggles.apply();
    EXPECT_FALSE(crate.switchedOn());
    EXPECT_FALSE(crate.component<FieldSampler>()->enabled());
    EXPECT_TRUE(toggles.empty());
}

}  // namespace
}  // namespace fw
