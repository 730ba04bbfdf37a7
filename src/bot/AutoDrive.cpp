#include "bot/AutoDrive.h"

#include "input/InputState.h"
#include "log/Log.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

FW_DEFINE_BEHAVIOUR(AutoDrive)
void AutoDrive::describe(fw::Describe<AutoDrive>& d) {
    d.field("onLook", &AutoDrive::onLook).method("Toggle", &AutoDrive::Toggle);
}

void AutoDrive::Toggle() {
    if (bot_) {
        stop("auto-drive off: the player drives");
        return;
    }
    fw::World& w = world();
    fw::VehicleSystem* vehicles = w.service<fw::VehicleSystem>();
    if (!vehicles) {
        fw::log("auto-drive: no vehicles in this world");
        return;
    }
    bot::AutoplayBot::Options options;
    options.resume = true;
    options.giveWay = true;
    options.reportEvery = 1e9;  // the player watches; the terminal hears only the start and end
    options.print = [](const std::string& line) { fw::log(line); };
    bot_ = std::make_unique<bot::AutoplayBot>(options);
    // Before the vehicles read the controls: the player's own input of this frame is seen
    // first, and hands the controls back before the bot's count.
    w.addSystemBefore(*bot_, *vehicles);
    if (fw::SceneObject* look = onLook.get()) look->setActive(true);
    fw::log("auto-drive on");
}

void AutoDrive::onFrame(const fw::FrameTime&) {
    if (bot_ && bot_->finished())
        stop(bot_->outcome() == bot::AutoplayBot::Outcome::HandedBack
                 ? "auto-drive off: the player drives"
                 : "auto-drive off: the level is over");
}

void AutoDrive::onDisable() {
    if (bot_) stop("auto-drive off");
}

void AutoDrive::stop(const char* why) {
    // The bot lets go of what it holds as it goes: a finished one has; one stopped by a press
    // is told to.
    if (fw::InputState* input = world().service<fw::InputState>())
        for (const char* pedal : bot::kPedals) input->releasePedal(pedal);
    bot_.reset();
    if (fw::SceneObject* look = onLook.get()) look->setActive(false);
    fw::log(why);
}
