/*
 * Finds the scene's BundleCollector and has it show a loaded bale, then hides its own object.
 */
#include "farm/ActivateFakeBundles.h"

#include "farm/BundleCollector.h"
#include "log/Log.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(ActivateFakeBundles)
void ActivateFakeBundles::describe(fw::Describe<ActivateFakeBundles>& d) {
    d.method("ActivateBundles", &ActivateFakeBundles::ActivateBundles);
}

void ActivateFakeBundles::ActivateBundles() {
    if (BundleCollector* collector = world().findComponent<BundleCollector>())
        collector->ActivateBundlesInTrolly();
    else
        fw::log("ActivateFakeBundles on '", object().name(), "': no BundleCollector in the scene");
    // Runs with or without a collector, so the lifted bale does not stay in view.
    object().setActive(false);
}
