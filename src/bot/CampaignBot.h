#pragma once
// The campaign bot: plays the whole game from its loading screen as a new player would,
// through the screens only. It accepts the consent popup, goes from the main menu through the
// vehicle screen and the choice of career to the level selection, chooses the next level,
// lets an AutoplayBot play it, and leaves its complete dialog by Next where the dialog offers
// it (else Home), through the level selection again where the game returns to the menu. Every
// ad it meets it closes as a player would (bot/ShownAd.h), and it presses nothing while one
// shows. It waits a moment of run time before each press, as a player reads a screen first.
//
// It prints a line per level (its run time, the coin and cash balances and what the level
// added, the outcome) and ends once the last level is complete and the main menu shows again,
// or at the first level that fails, or with an error (a screen it cannot leave, a level the
// game started that is not the one chosen).
//
//   bot::CampaignBot bot;
//   world.addInputSource(bot);
//   world.loadSceneNow("Loading");
//   while (!bot.finished()) world.runFrame(1.0f / 60);
//   return bot.exitStatus();   // 0 all complete, 1 a level failed, 2 error

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bot/AutoplayBot.h"
#include "level/LevelStatus.h"
#include "scene/FrameSystem.h"
#include "scene/Ref.h"

namespace fw {
class Button;
}

namespace bot {

class CampaignBot : public fw::FrameSystem {
  public:
    enum class Outcome { Running, Complete, Fail, Error };

    struct Options {
        int levels = 9;             // the career's levels, played 1 to this
        double pressGap = 1;        // seconds of run time on a screen before each press
        double stuckAfter = 120;    // seconds of run time without a press or a level: an error
        double lingerSeconds = 0;   // after the end, run time before asking to quit (windows)
        bool quitWhenDone = false;  // ask the InputState to quit after the end
        std::function<void(const std::string&)> print;  // a line out; default: stdout
    };

    struct LevelResult {
        int level = 0;
        AutoplayBot::Outcome outcome = AutoplayBot::Outcome::Running;
        double seconds = 0;  // run time from the level's scene load to its end dialog
        int coins = 0, coinsAdded = 0;
        int cash = 0, cashAdded = 0;
    };

    CampaignBot();
    explicit CampaignBot(Options options);

    void readInput(fw::World& world) override;
    void afterSceneLoad(fw::World& world) override;

    bool finished() const { return outcome_ != Outcome::Running; }
    Outcome outcome() const { return outcome_; }
    int exitStatus() const;
    const std::vector<LevelResult>& results() const { return results_; }
    int nextLevel() const { return nextLevel_; }  // the level it chooses or plays next

  private:
    void playLevel(fw::World& world);
    void endLevel(fw::World& world);
    void leaveLevel(fw::World& world);
    void useMenu(fw::World& world);
    // Presses the button at the path once the screen has been looked at; true when pressed.
    bool press(fw::World& world, std::string_view path);
    bool press(fw::World& world, fw::Button* button);
    void checkStuck(fw::World& world);
    void finish(Outcome outcome, std::string message);
    std::string levelLine(const LevelResult& r) const;
    int storedInt(fw::World& world, std::string_view key, int fallback) const;

    Options options_;
    Outcome outcome_ = Outcome::Running;
    int nextLevel_ = 1;            // the level to choose next
    fw::Ref<LevelStatus> status_;  // the level of the gameplay scene loaded, if one is
    std::unique_ptr<AutoplayBot> levelBot_;
    bool levelPlayed_ = false;  // the level of this scene load has ended
    LevelResult current_;
    std::vector<LevelResult> results_;
    double screenSince_ = 0;  // run time the screen last changed (a load, a press)
    double lastProgress_ = 0;
    double endedAt_ = 0;
    double now_ = 0;  // run time of the frame in hand
};

}  // namespace bot
