/*
 * Plays the levels in order, going through the menus between them by pressing buttons.
 * afterSceneLoad notes whether the new scene is a level and what the stored money was; readInput
 * then gives the frame to the level's own bot, to the complete dialog or to the menu. endLevel
 * turns the starting values into a result and moves nextLevel_ on only after a completed level.
 * Two clocks steer the presses: screenSince_ spaces them out, and lastProgress_ ends the campaign
 * when nothing has moved for too long.
 */
#include "bot/CampaignBot.h"

#include <span>

#include "bot/BotOutput.h"
#include "bot/ShownAd.h"
#include "core/PrefKeys.h"
#include "input/InputState.h"
#include "level/LevelComplete_ViewPresenter.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "ui/Button.h"

namespace bot {
namespace {

constexpr std::string_view kMenuScene = "MyMenu";
constexpr std::string_view kLevelSelection = "Canvas/LevelSelection";
constexpr std::string_view kLevelButton = "Canvas/LevelSelection/Board/Level";  // + the number
constexpr std::string_view kMainMenu = "Canvas/MenuScene";

// A screen of the menu and the button a new player leaves it by.
struct Exit {
    std::string_view screen, button;
};

// The popups over the menu, top-most first: each is closed before anything under it is used.
constexpr Exit kPopups[] = {
    {"Canvas/GDPRPopup/Box/Accept", "Canvas/GDPRPopup/Box/Accept"},
    {"Canvas/GDPRPopup/Box/Ok", "Canvas/GDPRPopup/Box/Ok"},
    {"BonusPanel", "BonusPanel/Box/Close"},
    {"Canvas/ExitDialogue", "Canvas/ExitDialogue/Box/No"},
};

// The screens on the way from the main menu to the level selection, top-most (the last on the
// way) first.
constexpr Exit kWayToLevels[] = {
    {"Canvas/ModeSelection", "Canvas/ModeSelection/Career"},
    {"Canvas/VehicleSelection", "Canvas/VehicleSelection/SelectButton"},
    {kMainMenu, "Canvas/MenuScene/PlayButton"},
};

// A path that names nothing counts as not shown, just like an inactive object.
bool shown(fw::World& world, std::string_view path) {
    const fw::SceneObject* o = world.findPath(path);
    return o && o->activeInScene();
}

// The order of the array is the priority: the first entry on screen wins, so the top-most screens
// must stay first.
const Exit* firstShown(fw::World& world, std::span<const Exit> screens) {
    for (const Exit& e : screens)
        if (shown(world, e.screen)) return &e;
    return nullptr;
}

// Gives null for a hidden button too, so a press by path cannot reach one that is not on screen.
fw::Button* buttonAt(fw::World& world, std::string_view path) {
    fw::SceneObject* o = world.findPath(path);
    return o && o->activeInScene() ? o->component<fw::Button>() : nullptr;
}

// Zero gets a plus as well: 5 is "+5", 0 is "+0", -3 is "-3".
std::string signedInt(int v) {
    return (v >= 0 ? "+" : "") + std::to_string(v);
}

}  // namespace

CampaignBot::CampaignBot() : CampaignBot(Options{}) {}

CampaignBot::CampaignBot(Options options) : options_(std::move(options)) {
    if (!options_.print) options_.print = printLine;
}

int CampaignBot::exitStatus() const {
    return exitStatusOf(outcome_);
}

void CampaignBot::afterSceneLoad(fw::World& world) {
    // now_ is set here as well as in readInput because finish, which may be called below, takes
    // the end time from it.
    const double now = now_ = world.time().realTime;
    screenSince_ = lastProgress_ = now;
    // A level bot still running when the scene changes is dropped without a result; endLevel is
    // the only place that records one.
    levelBot_.reset();
    levelPlayed_ = false;
    LevelStatus* status = world.findComponent<LevelStatus>();
    status_ = status ? fw::Ref<LevelStatus>(status) : fw::Ref<LevelStatus>();
    if (!status || finished()) return;
    // Until endLevel, current_ holds starting values: the time, coins and cash as the level
    // begins.
    current_ = {};
    current_.level = status->level();
    current_.seconds = now;  // the start, until the level ends
    current_.coins = storedInt(world, PrefKeys::Coins.name, PrefKeys::Coins.fallback);
    current_.cash = storedInt(world, PrefKeys::UserCash.name, PrefKeys::UserCash.fallback);
    // Guards against the game opening another level than the one the campaign counts on, which
    // would put results under the wrong number.
    if (current_.level != nextLevel_)
        finish(Outcome::Error, "scene '" + world.sceneName() + "' started level " +
                                   std::to_string(current_.level) + ", not level " +
                                   std::to_string(nextLevel_) + " as chosen");
}

void CampaignBot::readInput(fw::World& world) {
    now_ = world.time().realTime;
    fw::InputState* input = world.service<fw::InputState>();
    if (!input) {
        if (!finished()) finish(Outcome::Error, "no input service in this world");
        return;
    }
    // While a level is being played its bot has the whole frame, ads included, and the stuck check
    // below does not run; the level bot's time limit bounds the wait instead.
    if (levelBot_) {
        levelBot_->readInput(world);
        if (levelBot_->finished()) endLevel(world);
        return;
    }
    const double now = world.time().realTime;
    if (closeShownAd(world)) {
        screenSince_ = now;  // the screen under it is looked at afresh once it is gone
        return;
    }
    if (finished()) {
        if (options_.quitWhenDone && now - endedAt_ >= options_.lingerSeconds) input->requestQuit();
        return;
    }
    checkStuck(world);
    if (finished()) return;
    // status_ marks a level scene, and levelPlayed_ tells its two halves apart: first play, then
    // leave by the dialog. In a scene that is neither a level nor the menu the bot just waits,
    // until checkStuck ends it.
    if (status_ && !levelPlayed_)
        playLevel(world);
    else if (status_)
        leaveLevel(world);
    else if (world.sceneName() == kMenuScene)
        useMenu(world);
}

// Runs the new bot's first frame at once, so the level loses none to the handover. That frame may
// already end it, for instance when there is no route, hence the check after it. Quitting stays
// with the campaign, as the level bot's quitWhenDone is left off.
void CampaignBot::playLevel(fw::World& world) {
    AutoplayBot::Options options;
    options.print = [](const std::string&) {};  // the campaign prints a line per level
    levelBot_ = std::make_unique<AutoplayBot>(options);
    lastProgress_ = world.time().realTime;
    levelBot_->readInput(world);
    if (levelBot_->finished()) endLevel(world);
}

void CampaignBot::endLevel(fw::World& world) {
    const double now = world.time().realTime;
    LevelResult& r = current_;
    r.outcome = levelBot_->outcome();
    // r.seconds held the start time until now; from here on it is the duration.
    r.seconds = now - r.seconds;
    const int coins = storedInt(world, PrefKeys::Coins.name, PrefKeys::Coins.fallback);
    const int cash = storedInt(world, PrefKeys::UserCash.name, PrefKeys::UserCash.fallback);
    // The differences must be taken before the starting values are overwritten: from 100 coins to
    // 150, coinsAdded becomes 50 and coins 150.
    r.coinsAdded = coins - r.coins;
    r.coins = coins;
    r.cashAdded = cash - r.cash;
    r.cash = cash;
    results_.push_back(r);
    options_.print(levelLine(r));
    // Copied out because the reset on the next line destroys the bot that owns the text.
    const std::string why = levelBot_->message();
    levelBot_.reset();
    levelPlayed_ = true;
    screenSince_ = lastProgress_ = now;
    if (r.outcome == AutoplayBot::Outcome::Complete) {
        // Moved on before the dialog is left, so that the next level scene is compared with the
        // right number in afterSceneLoad.
        ++nextLevel_;
        return;
    }
    finish(r.outcome == AutoplayBot::Outcome::Fail ? Outcome::Fail : Outcome::Error,
           "level " + std::to_string(r.level) + " did not complete (" + why + ")");
}

// The complete dialog: Next where it offers it, else Home.
void CampaignBot::leaveLevel(fw::World& world) {
    const LevelComplete_ViewPresenter* dialog = world.findComponent<LevelComplete_ViewPresenter>();
    // The dialog may come up some time after the level has ended; until then each frame returns
    // here.
    if (!dialog || !dialog->object().activeInScene()) return;
    for (const fw::Ref<fw::Button>& b : {dialog->next_btn, dialog->mainMenu_btn}) {
        if (!b || !b->object().activeInScene() || !b->interactable) continue;
        press(world, b.get());
        // Returns even if press refused because it was too early. Going on to the next button
        // would choose Home while Next is only waiting for its gap.
        return;
    }
}

// Works from the top-most layer down and tries at most one button a frame. Popups come first;
// then, with all levels played, the end is declared once the main menu shows; otherwise the way
// leads through the screens to the level selection.
void CampaignBot::useMenu(fw::World& world) {
    if (const Exit* popup = firstShown(world, kPopups)) {
        press(world, popup->button);
    } else if (nextLevel_ > options_.levels) {
        if (shown(world, kMainMenu))
            finish(Outcome::Complete, "all " + std::to_string(options_.levels) +
                                          " levels complete; coins " +
                                          std::to_string(results_.back().coins) + ", cash " +
                                          std::to_string(results_.back().cash) + ", " +
                                          fixed(world.time().realTime, 1) + " s of run time");
    } else if (shown(world, kLevelSelection)) {
        // For level 7 this is "Canvas/LevelSelection/Board/Level7".
        const std::string level = std::string(kLevelButton) + std::to_string(nextLevel_);
        const fw::Button* button = buttonAt(world, level);
        // Only a button that is there but not interactable means locked. With none found, press
        // does nothing and the frame is tried again until checkStuck gives up.
        if (button && !button->interactable)
            finish(Outcome::Error, "level " + std::to_string(nextLevel_) + " is locked");
        else
            press(world, level);
    } else if (const Exit* screen = firstShown(world, kWayToLevels)) {
        press(world, screen->button);
    }
}

bool CampaignBot::press(fw::World& world, std::string_view path) {
    return press(world, buttonAt(world, path));
}

// Refuses, without harm, while the screen or the last press is younger than pressGap; callers
// simply try again next frame. With a gap of 2 s, a press at 10 s holds the next back until 12 s.
bool CampaignBot::press(fw::World& world, fw::Button* button) {
    const double now = world.time().realTime;
    if (now - screenSince_ < options_.pressGap) return false;
    if (!button || !button->interactable) return false;
    button->press();
    screenSince_ = lastProgress_ = now;
    return true;
}

// A scene load, a level's start or end and a successful press each restart this wait.
void CampaignBot::checkStuck(fw::World& world) {
    if (world.time().realTime - lastProgress_ <= options_.stuckAfter) return;
    finish(Outcome::Error, "nothing to press for " + fixed(options_.stuckAfter, 0) +
                               " s on scene '" + world.sceneName() + "', before level " +
                               std::to_string(nextLevel_));
}

// The end time is now_, so entry points must refresh it before anything that can finish; the
// linger before quitting counts from there.
void CampaignBot::finish(Outcome outcome, std::string message) {
    outcome_ = outcome;
    endedAt_ = now_;
    const std::string line =
        (outcome == Outcome::Error ? "campaign: error: " : "campaign: ") + message;
    if (outcome == Outcome::Error) fw::log(line);
    options_.print(line);
}

// Expects a result endLevel has filled in, since before that seconds is a start time and not a
// duration. Outcomes other than complete and fail read "error".
std::string CampaignBot::levelLine(const LevelResult& r) const {
    const char* outcome = r.outcome == AutoplayBot::Outcome::Complete ? "complete"
                          : r.outcome == AutoplayBot::Outcome::Fail   ? "failed"
                                                                      : "error";
    return "campaign: level " + std::to_string(r.level) + "  " + fixed(r.seconds, 1) +
           " s  coins " + std::to_string(r.coins) + " (" + signedInt(r.coinsAdded) + ")  cash " +
           std::to_string(r.cash) + " (" + signedInt(r.cashAdded) + ")  " + outcome;
}

// Without a preference store the fallback is used both at the start and at the end of a level, so
// the added amounts come out as 0.
int CampaignBot::storedInt(fw::World& world, std::string_view key, int fallback) const {
    const fw::PreferenceStore* prefs = world.service<fw::PreferenceStore>();
    return prefs ? prefs->getInt(key, fallback) : fallback;
}

}  // namespace bot
