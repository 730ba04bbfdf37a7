// The level badge stays in sight while a dialog is up: at every supported view size no dialog's
// panel or header covers it, and it is drawn above the dialogs' dimmed backdrop.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "TypeList.h"
#include "level/GamePlayScriptNew.h"
#include "ui/Canvas.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"

namespace {

// Walks from the object itself up through its parents and returns the nearest Canvas, or null when
// no ancestor has one. The test dereferences the result unchecked, so what it passes must sit
// under a canvas.
const fw::Canvas* canvasOf(const fw::SceneObject& o) {
    for (const fw::SceneObject* c = &o; c; c = c->parent())
        if (const auto* canvas = c->component<fw::Canvas>()) return canvas;
    return nullptr;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a
// spanning x 0 to 10 and b 10 to 20, b.min.x < a.max.x is 10 < 10, which is false.
bool overlap(const fw::Rect& a, const fw::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(LevelBadge, NoDialogCoversItAtAnySize) {
    struct Case {
        const char* scene;
        int level;  // a field level (its own prefab) and a plain one
    };
    for (const Case& c : {Case{"GamePlay_City", 1}, Case{"GamePlay_Desert", 2}}) {
        SCOPED_TRACE(c.scene);
        fw::registerAllTypes();
        // The instance is static and outlives each case's harness, so it is cleared before the
        // next scene loads.
        GamePlayScriptNew::instance.reset();
        fwtest::Harness h;
        fw::UiSystem ui;
        h.world.setService(&ui);
        h.world.addSystem(ui);
        // Stored before the load, because the scene picks its level from this key.
        h.prefs.setInt("CurrentLevel", c.level);
        ASSERT_TRUE(h.load(c.scene));
        h.runFrames(1);
        const std::string level = "Gameplay/Levels/Level" + std::to_string(c.level);
        const fw::SceneObject* badge = h.find(level + "/Label/Badge");
        ASSERT_TRUE(badge && badge->activeInScene());
        const fw::SceneObject* dialogs = h.find("Gameplay/Dialogs");
        ASSERT_NE(dialogs, nullptr);
        EXPECT_GT(canvasOf(*badge)->sortOrder, canvasOf(*dialogs)->sortOrder);
        for (const glm::ivec2 size :
             {glm::ivec2(1280, 720), glm::ivec2(800, 480), glm::ivec2(720, 1280)}) {
            // Rectangles depend on the view size, so the badge and panels are measured again after
            // each layout.
            ui.layout(size);
            const fw::Rect b = fw::canvasRectOf(*badge);
            // Walks whatever children Dialogs has, opened or not, so a newly added dialog is
            // checked too and must have a Panel with a Header.
            for (size_t i = 0; i < dialogs->childCount(); ++i) {
                const fw::SceneObject& dialog = *dialogs->child(i);
                for (const char* part : {"Panel", "Panel/Header"}) {
                    const fw::SceneObject* p =
                        h.find("Gameplay/Dialogs/" + dialog.name() + "/" + part);
                    ASSERT_NE(p, nullptr) << dialog.name() << "/" << part;
                    EXPECT_FALSE(overlap(b, fw::canvasRectOf(*p)))
                        << dialog.name() << "/" << part << " covers the badge at " << size.x << "x"
                        << size.y;
                }
            }
        }
        // ui is declared after h and destroyed before it, so the world drops its pointer while ui
        // still exists.
        h.world.setService<fw::UiSystem>(nullptr);
    }
}

}  // namespace
