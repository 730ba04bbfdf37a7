// Audio on the silent backend: what plays, for how long, at what volume; sources and their
// lifecycle; the synthesized sounds; and the device backend where one opens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "log/Log.h"
#include "scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60;

// Each test gets a fresh fixture, and so a World and audio system of its own, while the type
// registry and the log setting are shared by the whole process. SetUp therefore adds AudioSource
// again before each test, and TearDown puts logging back.
class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::setLogToStderr(false);
        fw::TypeRegistry::global().add<fw::AudioSource>();
    }
    void TearDown() override { fw::setLogToStderr(true); }
    void seconds(float s) {
        // Rounds to the nearest whole frame, since a bare cast would lose a frame when the
        // division lands just under a whole number: 0.2 s gives about 12, plus 0.5, cut to 12.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) world.runFrame(kStep);
    }
    fw::AudioSource& source(std::string clip, bool loop = false) {
        auto& s = world.createObject("Speaker").addComponent<fw::AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    fw::AudioSystem& audio() { return fw::AudioSystem::of(world); }
    fw::World world;
};

TEST_F(Audio, HeadlessWorldIsSilentAndHasEveryGameSound) {
    EXPECT_TRUE(audio().silent());
    for (const char* name : {"engine_hum", "button_click", "level_complete", "fail_tone",
                             "coin_tick", "slide_whoosh"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(audio().hasClip(name));
        EXPECT_GT(audio().clipSeconds(name), 0.01f);
    }
}

TEST_F(Audio, SoundsAreAudibleAndEndQuietly) {
    for (const fw::SoundClip& c : audio().clips()) {
        SCOPED_TRACE(c.name);
        int peak = 0;
        for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000);  // heard, not a whisper
        EXPECT_LE(peak, 32000);
        // No click at either end; the hum loops, so its ends must meet.
        EXPECT_LT(std::abs(c.samples.front()), 800);
        // The 16-bit samples subtract as int, so the difference cannot wrap. With the first sample
        // below 800 in size and the last within 800 of it, the last stays below 1600.
        EXPECT_LT(std::abs(c.samples.back() - c.samples.front()), 800);
    }
}

TEST_F(Audio, SourcePlaysItsClipForItsLengthInRealTime) {
    auto& s = source("level_complete");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(audio().isClipPlaying("level_complete"));
    world.setTimeScale(0);  // sound runs on real time: pausing does not hold it
    // Stops about six frames short of the clip's end, and the next step goes about six frames past
    // it, so rounding to whole frames does not decide either check.
    seconds(audio().clipSeconds("level_complete") - 0.1f);
    EXPECT_TRUE(s.isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(audio().isClipPlaying("level_complete"));
    EXPECT_EQ(audio().timesStarted("level_complete"), 1);
}

TEST_F(Audio, LoopPlaysUntilStoppedAndPlayRestarts) {
    auto& s = source("engine_hum", true);
    s.play();
    seconds(3);
    EXPECT_TRUE(s.isPlaying());
    s.play();  // again: the hum starts over; still one voice, not two
    EXPECT_EQ(audio().voicesPlaying(), 1);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().voicesPlaying(), 0);
    EXPECT_EQ(audio().timesStarted("engine_hum"), 2);
}

TEST_F(Audio, OneOffSoundsPlayOnTheirOwnEvenAfterTheSourceGoes) {
    auto& s = source("slide_whoosh");
    s.playOnce("button_click");
    s.playOnce("button_click");
    EXPECT_FALSE(s.isPlaying());  // is-playing is about the source's own clip
    EXPECT_EQ(audio().timesStarted("button_click"), 2);
    EXPECT_TRUE(audio().isClipPlaying("button_click"));
    // Stops the source's own voice, which was never started here, so the two clicks go on. They
    // also have to outlive the object, so a one-off must not be tied to the source that asked for
    // it.
    s.stop();
    s.object().destroy();
    world.runFrame(kStep);
    EXPECT_TRUE(audio().isClipPlaying("button_click"));
    // With the frame above this makes 7 frames, about 0.117 s since the clicks began, so
    // button_click has to be shorter than that.
    seconds(0.1f);
    EXPECT_FALSE(audio().isClipPlaying("button_click"));
}

TEST_F(Audio, GlobalVolumeScalesEverySoundAndIsClamped) {
    auto& s = source("engine_hum", true);
    s.volume = 0.5f;
    s.play();
    // This handle is for a coin_tick one-off, not for the source's loop. No frame runs in this
    // test, so the tick cannot reach its end before its volume is checked.
    const fw::AudioVoice hum = audio().play("coin_tick", 0.8f);
    struct Case {
        float set, global;
    };
    // The rows run in order on one system, and a sound is heard at its own volume times the global
    // one: at 0.5 that is 0.8 * 0.5 = 0.4. NaN comes right after 7, when the global volume is
    // already 1.
    for (Case c :
         {Case{0, 0}, Case{1, 1}, Case{0.5f, 0.5f}, Case{-3, 0}, Case{7, 1}, Case{NAN, 1}}) {
        SCOPED_TRACE(c.set);
        audio().setVolume(c.set);
        EXPECT_FLOAT_EQ(audio().volume(), c.global);
        EXPECT_FLOAT_EQ(audio().heardVolume(hum), 0.8f * c.global);
    }
    audio().setVolume(0.5f);
    // Changes the source alone: the one-off started next is still heard at 0.5, its own volume of
    // 1 times the global 0.5.
    s.setVolume(1);
    const fw::AudioVoice fresh = audio().play("coin_tick");  // new sounds take the global volume
    EXPECT_FLOAT_EQ(audio().heardVolume(fresh), 0.5f);
}

TEST_F(Audio, DisablingStopsTheSourceAndADisabledSourcePlaysNothing) {
    auto& s = source("engine_hum", true);
    s.play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOnce("coin_tick");
    EXPECT_EQ(audio().voicesPlaying(), 0);

    s.playOnEnable = true;
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, UnknownClipPlaysNothing) {
    auto& s = source("no_such_sound");
    s.play();
    s.playOnce("nor_this");
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().voicesPlaying(), 0);
}

TEST_F(Audio, FullChannelsTakeTheOldestOneOffButNeverALoop) {
    const fw::AudioVoice first = audio().play("coin_tick");
    // Counts from 1 because the one-off above already holds a channel: one tick and kChannels - 1
    // loops fill them all. The tick is then the only sound that button_click may displace.
    for (int i = 1; i < fw::AudioBackend::kChannels; ++i) audio().play("engine_hum", 1, true);
    const fw::AudioVoice taken = audio().play("button_click");
    EXPECT_FALSE(audio().isPlaying(first));
    EXPECT_TRUE(audio().isPlaying(taken));
    audio().stop(taken);
    audio().play("engine_hum", 1, true);
    EXPECT_TRUE(audio().play("button_click").empty());  // every channel loops
    EXPECT_EQ(audio().voicesPlaying(), fw::AudioBackend::kChannels);
}

TEST_F(Audio, CopiedSourceHasASoundOfItsOwn) {
    auto& s = source("engine_hum", true);
    s.play();
    auto* copy = world.copy(s.object()).component<fw::AudioSource>();
    EXPECT_FALSE(copy->isPlaying());
    copy->stop();  // must not stop the original's hum
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Audio, SourceFromSceneFilePlaysOnEnable) {
    world.setSceneSource([](std::string_view) {
        return std::optional<std::string>(R"({ "objects": [ { "name": "Tractor", "components": [
            { "type": "AudioSource", "fields": { "clip": "engine_hum", "loop": true,
              "volume": 0.4, "playOnEnable": true } } ] } ] })");
    });
    ASSERT_TRUE(world.loadSceneNow("Level"));
    auto* s = world.findPath("Tractor")->component<fw::AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    // Voices are counted only after a frame has run. The scene source returns the same text for
    // any name, so a hum left over from the first load would make the count 2.
    world.loadScene("Level");  // the old scene's sound ends with it
    world.runFrame(kStep);
    EXPECT_EQ(audio().voicesPlaying(), 1);  // the new scene's own hum
    EXPECT_EQ(world.roots().size(), 1u);    // the system outlasts the load as no scene object
}

TEST(AudioDevice, NoDeviceRunsSilentAndADeviceTracksWhatPlays) {
    fw::setLogToStderr(false);
    {
        // SDL picks its driver from this variable when audio is initialised, so it has to be set
        // before install() tries the device. Each block's World ends at the closing brace, before
        // the next block begins.
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        fw::World world;
        EXPECT_TRUE(fw::AudioSystem::install(world, fw::AudioOutput::Device).silent());
    }
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's device that plays into nothing
        fw::World world;
        fw::AudioSystem& audio = fw::AudioSystem::install(world, fw::AudioOutput::Device);
        // Ends the whole test, so the last block, which requires hear() to find a device, runs
        // only where the dummy driver has opened.
        if (audio.silent()) GTEST_SKIP() << "SDL's dummy audio device did not open";
        const fw::AudioVoice hum = audio.play("engine_hum", 1, true);
        EXPECT_TRUE(audio.isPlaying(hum));
        audio.setVolume(0.25f);
        EXPECT_FLOAT_EQ(audio.heardVolume(hum), 0.25f);
        audio.stop(hum);
        EXPECT_FALSE(audio.isPlaying(hum));
    }
    {
        // A World that ran unheard, then heard: its loop goes on on the device, a one-off ends.
        fw::World world;
        fw::AudioSystem& audio = fw::AudioSystem::of(world);
        const fw::AudioVoice hum = audio.play("engine_hum", 0.5f, true);
        const fw::AudioVoice once = audio.play(audio.clips().front().name);
        audio.hear();
        ASSERT_FALSE(audio.silent());
        audio.update(0.01f);
        EXPECT_TRUE(audio.isPlaying(hum));
        EXPECT_FLOAT_EQ(audio.heardVolume(hum), 0.5f);
        EXPECT_FALSE(audio.isPlaying(once));
    }
    unsetenv("SDL_AUDIODRIVER");
    fw::setLogToStderr(true);
}

}  // namespace
