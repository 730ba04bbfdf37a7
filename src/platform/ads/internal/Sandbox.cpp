/*
 * Plays the ad networks' part in memory. load() draws an outcome and queues its answer, show()
 * opens the overlay and queues the opening events, and closeOverlay() queues the closing ones. The
 * game's handlers run only when frame() delivers what is due, so they never run inside the game's
 * own load or show call. Delays and the overlay's countdown use real time, as the game clock is
 * held under an ad. A handler may release ads or make new ones, so objects are passed by id and
 * looked up again rather than kept by pointer.
 */
#include "ads/internal/Sandbox.h"

#include <algorithm>
#include <cmath>

#include "input/InputState.h"
#include "log/Log.h"
#include "scene/World.h"

namespace fw::ads {
namespace {

constexpr const char* kNoFill = "No fill";

}  // namespace

std::string_view networkOf(AdKind kind) {
    switch (kind) {
        case AdKind::Location:
            return "CachedInterstitialNetwork";
        case AdKind::Placement:
            return "VideoAdNetwork";
        case AdKind::Banner:
        case AdKind::Interstitial:
        case AdKind::Rewarded:
            return "RequestAdNetwork";
        case AdKind::CallbackAd:
            return "CallbackInterstitialNetwork";
        case AdKind::DefaultAd:
        case AdKind::Splash:
            return "DefaultAdNetwork";
    }
    return "?";
}

// Slot 0 is filled here and never handed out, so an id with index 0 names no ad. configure() runs
// on the default settings, which starts the default ad's first load.
Sandbox::Sandbox(World& world) : world_(world), objects_(1) {
    queue_.reserve(64);
    due_.reserve(64);
    configure(settings_);
}

Sandbox::~Sandbox() {
    // No later frame will call takeDown(), so it follows close() directly; close() alone would
    // leave the objects standing.
    overlay_.close();
    overlay_.takeDown();
    banner_.hide();
}

void Sandbox::configure(const AdSettings& settings) {
    settings_ = settings;
    // Seeding again restarts the sequence, so the same seed and the same order of loads give the
    // same fills and latencies.
    draws_.seed(settings.sandbox.seed);
    // The default network keeps an ad loaded from the start.
    const AdObjectId defaultAd = own(AdKind::DefaultAd, kDefaultAdName);
    const AdState state = find(defaultAd)->state;
    // A load under way is started again: its new ticket makes the answer drawn under the old
    // settings stale. An ad that is ready or showing is kept.
    if (state == AdState::Idle || state == AdState::Loading) load(defaultAd);
}

double Sandbox::now() const {
    return world_.time().realTime;
}

double Sandbox::draw01() {
    // The top 53 bits, as many as a double holds exactly, scaled to 0 up to but not including 1. A
    // draw is therefore always below a fill rate of 1 and never below a rate of 0.
    return static_cast<double>(draws_() >> 11) * 0x1.0p-53;
}

// ---------------------------------------------------------------------------------------------
// Objects: slots with generations, so an id kept after a release names nothing.

AdObjectId Sandbox::make(AdKind kind, std::string_view name) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        // Growing the vector may move every AdObject, so no pointer or reference from find() may
        // be used after a call that can make an object.
        objects_.emplace_back();
    }
    AdObject& ad = objects_[index];
    // The generation outlives the reset of the slot. Starting it again at 1 would let an id from
    // an earlier use of the slot match the new ad.
    const uint32_t generation = ad.generation;
    ad = AdObject{};
    ad.generation = generation;
    ad.used = true;
    ad.kind = kind;
    ad.name = std::string(name);
    // For these kinds ownerGiven starts false, and callbacks are dropped until an owner has been
    // registered.
    ad.needsOwner =
        kind == AdKind::Banner || kind == AdKind::Interstitial || kind == AdKind::CallbackAd;
    return {index, generation};
}

AdObject* Sandbox::find(AdObjectId id) {
    // An id {3, 1} stops matching once slot 3 is released and its generation becomes 2, even after
    // the slot is used again.
    if (id.index == 0 || id.index >= objects_.size()) return nullptr;
    AdObject& ad = objects_[id.index];
    return ad.used && ad.generation == id.generation ? &ad : nullptr;
}

const AdObject* Sandbox::find(AdObjectId id) const {
    return const_cast<Sandbox*>(this)->find(id);
}

std::optional<AdObjectId> Sandbox::lookUp(AdKind kind, std::string_view name) const {
    for (uint32_t i = 1; i < objects_.size(); ++i) {
        const AdObject& ad = objects_[i];
        if (ad.used && ad.kind == kind && ad.name == name) return AdObjectId{i, ad.generation};
    }
    return std::nullopt;
}

AdObjectId Sandbox::own(AdKind kind, std::string_view name) {
    // Kind and name must both match exactly, so the same name under another kind is a separate
    // object.
    if (const auto found = lookUp(kind, name)) return *found;
    return make(kind, name);
}

void Sandbox::release(AdObjectId id) {
    AdObject* ad = find(id);
    if (!ad) return;
    // Only the banner is taken down with its ad. A full-screen overlay stays up, and
    // closeOverlay() copes with a source that is gone.
    if (banner_.source() == id) banner_.hide();
    ad->used = false;
    // Drops the handlers now, with whatever they captured, instead of holding them until the slot
    // is used again.
    ad->events = {};
    ad->callbacks = {};
    ++ad->generation;
    free_.push_back(id.index);
    // What it still had coming goes with it (whoever released it said why, or meant it).
    std::erase_if(queue_, [id](const Pending& p) { return p.object == id; });
}

AdObject* Sandbox::forCall(AdObjectId id, std::string_view network, std::string_view call) {
    AdObject* ad = find(id);
    if (!ad) log("ads: ", network, ".", call, ": no such ad object (released, or never made)");
    return ad;
}

// ---------------------------------------------------------------------------------------------
// Loads: fill and latency are drawn when the load starts, the answer comes after the latency.

void Sandbox::load(AdObjectId id) {
    AdObject* ad = find(id);
    if (!ad) return;
    // Loading would overwrite Showing while the overlay is still up. An ad that is Ready may be
    // loaded again, but it cannot be shown until the new answer comes.
    if (ad->state == AdState::Showing) {
        log("ads: ", networkOf(ad->kind), " '", ad->name, "': not loaded while it shows");
        return;
    }
    const AdSandbox& s = settings_.sandbox;
    // Both numbers are drawn for every load that starts, whatever the fill mode, so changing the
    // mode does not shift the draws of later loads.
    const double fillDraw = draw01();
    const double latencyDraw = draw01();
    bool filled = s.fill == AdFill::Always || (s.fill == AdFill::Mix && fillDraw < s.fillRate);
    if (ad->name.empty()) filled = false;  // no identifier, nothing to fill
    // With limits of 0.5 and 2.5 seconds, a draw of 0.25 gives 1 second. A maximum below the
    // minimum counts as no spread, leaving the minimum.
    const double latency = s.latencyMin + latencyDraw * std::max(0.0f, s.latencyMax - s.latencyMin);
    ad->state = AdState::Loading;
    // Raised before queue() copies it. Of two loads in a row the answers carry tickets 1 and 2,
    // and deliver() drops the first whichever comes due sooner.
    ++ad->ticket;
    queue(id, AdEvent::LoadAnswer, latency, filled);
}

bool Sandbox::ready(AdObjectId id) const {
    const AdObject* ad = find(id);
    return ad && ad->state == AdState::Ready;
}

void Sandbox::queue(AdObjectId id, AdEvent event, double delay, bool filled) {
    const AdObject* ad = find(id);
    // A delay of 0 means due now, yet it still waits for the next deliverDue(). The running order
    // number keeps events queued at the same moment in sequence.
    queue_.push_back(Pending{.due = now() + delay,
                             .order = nextOrder_++,
                             .object = id,
                             .ticket = ad ? ad->ticket : 0,
                             .event = event,
                             .filled = filled});
}

void Sandbox::subscribe(HandleId owner, RewardedVideoEvents events) {
    // Nothing is merged: an owner that subscribes twice is called twice for each event.
    subscribers_.push_back({owner, std::move(events)});
}

AdObjectId Sandbox::rewardedVideo() {
    // The unit is read only when the object is made; configure() does not rename one that exists.
    if (!find(rewarded_)) rewarded_ = make(AdKind::Rewarded, settings_.ids.rewardedUnit);
    return rewarded_;
}

void Sandbox::showBannerOf(AdObjectId id) {
    const AdObject* ad = find(id);
    // A banner stays Ready while it is on screen, so it can be loaded again there. The last test
    // keeps a fresh fill from rebuilding a strip that is already up.
    if (ad && ad->state == AdState::Ready && !(banner_.up() && banner_.source() == id))
        banner_.show(world_, id, ad->name, ad->size, ad->position);
}

void Sandbox::hideBannerOf(AdObjectId id) {
    if (banner_.source() == id) banner_.hide();
}

// ---------------------------------------------------------------------------------------------
// Shows: one overlay at a time, over every scene until it is closed.

bool Sandbox::show(AdObjectId id, std::string_view network) {
    AdObject* ad = find(id);
    if (!ad) return false;
    if (ad->state != AdState::Ready) {
        log("ads: ", network, " '", ad->name, "': nothing loaded to show");
        return false;
    }
    // The refused ad stays Ready and can be shown once the other is closed.
    if (overlay_.up()) {
        log("ads: ", network, " '", ad->name, "': not shown, another ad is on screen");
        return false;
    }
    const AdSandbox& s = settings_.sandbox;
    const bool video = ad->kind == AdKind::Placement || ad->kind == AdKind::Rewarded;
    const bool rewarded =
        ad->kind == AdKind::Rewarded ||
        (ad->kind == AdKind::Placement && ad->name == settings_.ids.rewardedPlacement);
    // From here until afterClose() the ad can be neither loaded nor shown a second time.
    ad->state = AdState::Showing;
    overlay_.open(world_, {.source = id,
                           .network = std::string(network),
                           .placement = ad->name,
                           .video = video,
                           .rewarded = rewarded,
                           .closeAfter = video ? s.videoCloseAfter : s.closeAfter,
                           .videoSeconds = video ? s.videoSeconds : 0});
    world_.clock().setHeld(true);  // the game stands still under the ad
    log("ads: ", network, " shows '", ad->name, "'");
    // Queued in the order the game is to hear them; with equal due times the order number decides.
    queue(id, AdEvent::Opened);
    if (ad->kind == AdKind::Rewarded) queue(id, AdEvent::Started);
    if (ad->kind == AdKind::CallbackAd) queue(id, AdEvent::Impression);
    return true;
}

std::optional<AdOverlayState> Sandbox::overlay() const {
    if (!overlay_.up()) return std::nullopt;
    const OverlayContent& c = overlay_.content();
    return AdOverlayState{.network = c.network,
                          .placement = c.placement,
                          .video = c.video,
                          .rewarded = c.rewarded,
                          .closeIn = overlay_.closeIn(),
                          .videoLeft = overlay_.videoLeft()};
}

bool Sandbox::closeOverlay() {
    // Also false when no overlay is up, so callers need not check first.
    if (!overlay_.closeable()) return false;
    const OverlayContent& shown = overlay_.content();
    const AdObjectId id = shown.source;
    // Must be read before overlay_.close(), after which watched() is false. The content itself
    // survives the close, so the log can still use it.
    const bool watched = overlay_.watched();
    // The game lets go of an ad while it shows in two expected cases: the request network's
    // interstitial is replaced by the next one as soon as it shows, and a scene's ads go with
    // it when one press shows an ad and loads the next scene. The ad stays up until closed and
    // the game runs on at its close as after any other; only that ad's own close callback has
    // no one to reach (a successor in its slot is another object and hears nothing).
    const bool letGo = find(id) == nullptr;
    log("ads: ", shown.network, " '", shown.placement, "' closed",
        shown.rewarded ? (watched ? ", watched to the end" : ", before its end") : "",
        letGo ? "; the game had already let go of it (for its next ad, or with its scene), so "
                "no close callback is sent"
              : "");
    overlay_.close();
    world_.clock().setHeld(false);
    if (!letGo) afterClose(id, watched);
    return true;
}

void Sandbox::afterClose(AdObjectId id, bool watched) {
    AdObject* ad = find(id);
    if (!ad) return;
    // Must come before the load below, which refuses an ad that is still Showing.
    ad->state = AdState::Idle;
    // Queued ahead of Closed, so a game that acts on the close already knows whether the reward
    // was earned.
    if (ad->kind == AdKind::Rewarded && watched) queue(id, AdEvent::Rewarded);
    queue(id, AdEvent::Closed);
    if (ad->kind == AdKind::CallbackAd) queue(id, AdEvent::ActivityDestroyed);
    // The networks' own ads load their next one by themselves.
    if (ad->kind == AdKind::Location || ad->kind == AdKind::Placement ||
        ad->kind == AdKind::DefaultAd)
        load(id);
}

// ---------------------------------------------------------------------------------------------
// The frame.

void Sandbox::frame() {
    // The order matters. Objects of an overlay closed last frame go first; dead owners are swept
    // before any callback is delivered; the countdown runs before the back key is read, so a press
    // in the frame where it ends already closes the ad.
    overlay_.takeDown();
    sweepOrphans();
    deliverDue();
    overlay_.tick(world_.time().realDt);
    answerBackKey();
    if (banner_.up()) banner_.place(world_);
}

// The back key is the full-screen ad's while it shows, as on a phone's own ad screen: it closes
// the ad once the countdown is over and does nothing before; the game under it never sees it.
void Sandbox::answerBackKey() {
    InputState* input = world_.service<InputState>();
    if (!overlay_.up() || !input || !input->backWentDown()) return;
    // Taken whether or not the ad can close yet, so a press during the countdown does not reach
    // the game.
    input->takeBackKey();
    closeOverlay();
}

void Sandbox::sweepOrphans() {
    for (uint32_t i = 1; i < objects_.size(); ++i) {
        const AdObject& ad = objects_[i];
        // An object whose owner was never registered is left alone; only one whose registered
        // owner no longer resolves is released.
        if (!ad.used || !ad.needsOwner || !ad.ownerGiven || Handled::resolve(ad.owner)) continue;
        log("ads: ", networkOf(ad.kind), " '", ad.name, "' released: its owner is gone");
        // Releasing only marks the slot free and never shrinks objects_, so the loop can go on by
        // index.
        release({i, ad.generation});
    }
    std::erase_if(subscribers_, [](const Subscriber& s) {
        if (Handled::resolve(s.owner)) return false;
        log("ads: RequestAdNetwork: a rewarded-video subscriber is gone; its events stop");
        return true;
    });
}

void Sandbox::deliverDue() {
    if (queue_.empty()) return;
    // One reading of the time serves both the copy and the erase below, so no entry can be erased
    // without having been copied.
    const double t = now();
    due_.clear();
    for (const Pending& p : queue_)
        if (p.due <= t) due_.push_back(p);
    if (due_.empty()) return;
    std::erase_if(queue_, [t](const Pending& p) { return p.due <= t; });
    // An entry due at 9.8 goes before two due at 10.0, and those two go in the order they were
    // queued. Order numbers are unique, so the result does not depend on a stable sort.
    std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Callbacks may queue more (a closed interstitial requests the next): those wait for
    // their own time, at the earliest the next frame. `due_` is not touched by them.
    for (size_t i = 0; i < due_.size(); ++i) deliver(due_[i]);
}

void Sandbox::deliver(const Pending& p) {
    AdObject* ad = find(p.object);
    if (!ad) return;  // released by an earlier callback of this frame
    if (p.event == AdEvent::LoadAnswer) {
        if (p.ticket != ad->ticket || ad->state != AdState::Loading) return;  // a newer load
        answerLoad(*ad, p.object, p.filled);
        return;
    }
    call(p.object, p.event);
}

void Sandbox::answerLoad(AdObject& ad, AdObjectId id, bool filled) {
    // Set before the callback, so a handler told of the load can show the ad straight away, and
    // one told of a failure can load again.
    ad.state = filled ? AdState::Ready : AdState::Idle;
    if (!filled)
        log("ads: ", networkOf(ad.kind), " '", ad.name,
            "': ", ad.name.empty() ? "no identifier to load" : kNoFill);
    if (filled && ad.kind == AdKind::Banner && !ad.hidden) showBannerOf(id);
    // A splash shows itself when filled. If another ad is on screen it is not shown and stays
    // Ready.
    if (filled && ad.kind == AdKind::Splash) show(id, networkOf(ad.kind));
    // Kept last: the handler may make objects and move the vector, which would leave the reference
    // `ad` dangling.
    call(id, AdEvent::LoadAnswer, filled);
}

const char* Sandbox::eventName(AdEvent event) {
    switch (event) {
        case AdEvent::LoadAnswer:
            return "load answer";
        case AdEvent::Opened:
            return "opened";
        case AdEvent::Started:
            return "started";
        case AdEvent::Rewarded:
            return "rewarded";
        case AdEvent::Closed:
            return "closed";
        case AdEvent::LeftApplication:
            return "left application";
        case AdEvent::Impression:
            return "impression";
        case AdEvent::ActivityDestroyed:
            return "activity destroyed";
    }
    return "?";
}

bool Sandbox::ownerAlive(AdObjectId id, AdEvent event) {
    const AdObject* ad = find(id);
    if (!ad) return false;
    // Without a registered owner only this one event is lost and the object stays; with an owner
    // that is gone the object is released as well.
    if (!ad->ownerGiven) {
        log("ads: ", networkOf(ad->kind), " '", ad->name, "': ", eventName(event),
            " dropped: the ad object has no owner registered");
        return false;
    }
    if (Handled::resolve(ad->owner)) return true;
    log("ads: ", networkOf(ad->kind), " '", ad->name, "': ", eventName(event),
        " dropped: its owner is gone");
    release(id);
    return false;
}

void Sandbox::call(AdObjectId id, AdEvent event, bool filled) {
    const AdObject* ad = find(id);
    if (!ad) return;
    // The shared video has no single owner; its events go to every live subscriber instead.
    if (ad->kind == AdKind::Rewarded) {
        callRewarded(event, filled);
        return;
    }
    if (!ad->needsOwner || !ownerAlive(id, event)) return;  // the networks' own: nobody listens
    const std::string message = ad->name.empty() ? "No ad unit identifier" : kNoFill;
    if (ad->kind == AdKind::CallbackAd) {
        const CallbackAdCallbacks& c = ad->callbacks;
        // The handler is copied out before it runs: it may release this very ad, which clears the
        // stored callbacks and would destroy the function while it executes.
        std::function<void()> f;
        switch (event) {
            case AdEvent::LoadAnswer:
                if (!filled) {
                    if (auto fail = c.didFailWithError) fail(message);
                    return;
                }
                f = c.didLoad;
                break;
            case AdEvent::Impression:
                f = c.willLogImpression;
                break;
            case AdEvent::Closed:
                f = c.didClose;
                break;
            case AdEvent::ActivityDestroyed:
                f = c.activityDestroyed;
                break;
            // show() queues Opened for every kind, and this network has no handler for it, so it
            // ends here with nothing to call.
            default:
                break;
        }
        if (f) f();
        return;
    }
    const AdEvents& e = ad->events;
    // Copied for the same reason as above: a closed handler may release its own ad.
    std::function<void()> f;
    switch (event) {
        case AdEvent::LoadAnswer:
            if (!filled) {
                if (auto fail = e.failedToLoad) fail(message);
                return;
            }
            f = e.loaded;
            break;
        case AdEvent::Opened:
            f = e.opened;
            break;
        case AdEvent::Closed:
            f = e.closed;
            break;
        case AdEvent::LeftApplication:
            f = e.leftApplication;
            break;
        default:
            break;
    }
    if (f) f();
}

void Sandbox::callRewarded(AdEvent event, bool filled) {
    const AdReward reward{.type = "coins", .amount = 1};
    bool anyone = false;
    // By index, each handler copied first: a handler may subscribe another owner.
    const size_t count = subscribers_.size();
    // The count is taken before the first call, so a subscriber added by a handler hears only
    // later events. The second test keeps the index in range should the list become shorter.
    for (size_t i = 0; i < count && i < subscribers_.size(); ++i) {
        // A dead owner's entry is only skipped here; sweepOrphans() removes it in a later frame.
        if (!Handled::resolve(subscribers_[i].owner)) continue;
        anyone = true;
        const RewardedVideoEvents e = subscribers_[i].events;
        switch (event) {
            case AdEvent::LoadAnswer:
                if (filled && e.loaded) e.loaded();
                if (!filled && e.failedToLoad) e.failedToLoad(kNoFill);
                break;
            case AdEvent::Opened:
                if (e.opened) e.opened();
                break;
            case AdEvent::Started:
                if (e.started) e.started();
                break;
            case AdEvent::Rewarded:
                if (e.rewarded) e.rewarded(reward);
                break;
            case AdEvent::Closed:
                if (e.closed) e.closed();
                break;
            case AdEvent::LeftApplication:
                if (e.leftApplication) e.leftApplication();
                break;
            default:
                break;
        }
    }
    // A live subscriber counts even if it set no handler for this event, so the line is logged
    // only when no owner is left.
    if (!anyone)
        log("ads: RequestAdNetwork rewarded video: ", eventName(event),
            " dropped: no live subscriber");
}

}  // namespace fw::ads
