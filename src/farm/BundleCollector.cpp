/*
 * Counts bales as they enter the trolley's trigger and works out which loaded bale to show. Taking
 * the total and handling an entry are left to the farm helpers, which get this class's fields, its
 * rules and two callbacks. An entry refreshes Bundles, and ActivateBundlesInTrolly later reads its
 * size, so the refresh has to come before the showing. The start and stop methods set Collecting,
 * which guards that refresh and is passed to the counter.
 */
#include "farm/BundleCollector.h"

#include <cmath>

#include "farm/FieldTask.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "map/MapMarker.h"
#include "scene/World.h"

bool BundleCollector::Collecting = false;

FW_DEFINE_BEHAVIOUR(BundleCollector)
void BundleCollector::describe(fw::Describe<BundleCollector>& d) {
    d.inherit<TaskStatus>()
        .field("Bundles", &BundleCollector::Bundles)
        .field("BundlesToActivate", &BundleCollector::BundlesToActivate)
        .field("TotalBundles", &BundleCollector::TotalBundles)
        .field("CurrentBundles", &BundleCollector::CurrentBundles)
        .field("BushesBtn", &BundleCollector::BushesBtn)
        .field("Bundle", &BundleCollector::Bundle)
        .field("CartAnimController", &BundleCollector::CartAnimController)
        .field("currentMap", &BundleCollector::currentMap)
        .field("TaskProgress", &BundleCollector::TaskProgress)
        .method("startCollectingBundle", &BundleCollector::startCollectingBundle)
        .method("stopCollectingBundle", &BundleCollector::stopCollectingBundle)
        .method("ActivateBundlesInTrolly", &BundleCollector::ActivateBundlesInTrolly);
}

namespace {
constexpr farm::FieldTaskRules kRules{"Finish", "BushesGate", 1};
}

// The wiring is looked at once, when the trolley is first shown, so that a scene that cannot
// work says so early; the steps then skip what is missing.
void BundleCollector::onCreate() {
    const auto missing = [this](const char* field) {
        fw::log("BundleCollector on '", object().name(), "': ", field, " is not set");
    };
    if (!BushesBtn) missing("BushesBtn");
    if (!Bundle) missing("Bundle");
    if (!CartAnimController) missing("CartAnimController");
    if (!TaskProgress) missing("TaskProgress");
    // Checked in two steps, because finishField needs the MapMarker on this object and not just
    // the object.
    if (!currentMap)
        missing("currentMap");
    else if (!currentMap->component<fw::MapMarker>())
        fw::log("BundleCollector on '", object().name(), "': currentMap '", currentMap->name(),
                "' has no map marker");
    for (size_t i = 0; i < BundlesToActivate.size(); ++i)
        if (!BundlesToActivate[i]) fw::log("BundleCollector: BundlesToActivate ", i, " is empty");
}

const fw::TextLabel* BundleCollector::progressText() const {
    const fw::TextLabel* text = TaskProgress.get();
    return text && text->object().activeInScene() ? text : nullptr;
}

void BundleCollector::onFirstFrame() {
    // Comes before the comparison below, which reads the size of Bundles.
    farm::takeFieldTotal(*this, kRules.fieldTag, Bundles, TotalBundles, CurrentBundles);
    if (BundlesToActivate.size() < Bundles.size())
        fw::log("BundleCollector on '", object().name(), "': ", Bundles.size(),
                " bales on the field but ", BundlesToActivate.size(),
                " loaded bales to show; the later bales load without showing");
}

void BundleCollector::onTriggerEntry(fw::SceneObject& other) {
    // The search that counts this bale, the entered one still among them: the trolley's load
    // is read from it.
    if (Collecting && other.tag() == kRules.fieldTag) {
        const auto found = world().findWithTag(kRules.fieldTag);
        Bundles.assign(found.begin(), found.end());
    }
    farm::FieldTaskExtras extras;
    extras.afterHiding = [this](float) {
        if (Bundle) Bundle->setActive(true);
    };
    extras.end = [this] { finishField(); };
    // Called for every entry, collecting or not: the counter gets the flag and the gate tag
    // itself, and the test above guards only the search.
    farm::countFieldEntry(*this, other, kRules, Collecting, BushesBtn, TotalBundles, CurrentBundles,
                          TaskProgress, extras);
}

void BundleCollector::finishField() {
    // The two steps do not depend on each other: without a level object the marker is still
    // switched off.
    if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get()) level->HandlMission();
    fw::MapMarker* marker = currentMap ? currentMap->component<fw::MapMarker>() : nullptr;
    if (marker) marker->active = false;
}

void BundleCollector::startCollectingBundle() {
    Collecting = true;
    setCart(true);
}

void BundleCollector::stopCollectingBundle() {
    Collecting = false;
    setCart(false);
}

// Without a controller only the animation is left out; Collecting has already changed.
void BundleCollector::setCart(bool up) {
    if (CartAnimController) CartAnimController->setBool("up", up);
}

void BundleCollector::ActivateBundlesInTrolly() {
    if (BundlesToActivate.empty()) return;
    // Bundles still includes the bale that entered last, so the difference is the number counted
    // before it, which is also the index to show. With a total of 10, the first entry finds 10 and
    // gives 0; the third finds 8 and gives 2.
    const float counted = std::trunc(TotalBundles - static_cast<float>(Bundles.size()));
    // Has to precede the cast to size_t below, which is undefined for a negative value. The
    // negated test also catches NaN. A total of 3 with 5 bales found gives -2 and is skipped.
    if (!(counted >= 0) || counted >= static_cast<float>(BundlesToActivate.size())) {
        fw::log("BundleCollector on '", object().name(), "': no loaded bale ", counted, " of ",
                BundlesToActivate.size(), " to show; skipped");
        return;
    }
    const fw::Ref<fw::SceneObject>& loaded = BundlesToActivate[static_cast<size_t>(counted)];
    // An empty entry is passed over without a message here; onCreate logs the entries it finds
    // empty.
    if (loaded) loaded->setActive(true);
}
