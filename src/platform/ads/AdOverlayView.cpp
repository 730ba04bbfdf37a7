/*
 * Lets the overlay's button reach `close` by name and leaves the decision to close to the ads
 * service.
 */
#include "ads/AdOverlayView.h"

#include "ads/AdNetworks.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AdOverlayView)

void AdOverlayView::describe(Describe<AdOverlayView>& d) {
    d.method("close", &AdOverlayView::close);
}

void AdOverlayView::close() {
    if (AdNetworks* ads = world().service<AdNetworks>()) ads->closeOverlay();
}

}  // namespace fw
