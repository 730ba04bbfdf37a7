#pragma once
// A recording of a run: what it started from (the header: the scene, the frame step, a hash of
// the assets, and whatever the program adds), then every frame's input in order, stamped with
// its frame: the player's input events, changes of the frame step, and the program's own marks
// (a button pressed by path, a bot starting). It ends with the frame count and the state hash
// the run reached, when it ended cleanly.
//
// The text, a line each, written as the run goes (see ReplayWriter.h):
//
//   fieldwork-replay 1
//   scene Level1              header lines: a key without spaces, a value (\\ \n \s escaped)
//   step 0.0166666675
//   begin
//   0 vs 1280 720             the frame, counted from the line before's, and what happened
//   61 kd Space               an InputEvent (input/InputEvent.h)
//   0 dt 0.0175               the frame step from this frame on
//   3 mark press Canvas/Play  the program's mark: a name and the rest of the line
//   60 .                      nothing: the run reached this frame
//   end 3600 00ab12cd34ef5678 the frames run and the state hash
//
// A damaged text is read as far as it is sound: a wrong first line or a header without its
// "begin" is refused; a bad line after it ends the reading there (broken() says where and why),
// and the recording plays to the frame before.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/InputEvent.h"

namespace fw {

class Recording {
  public:
    static constexpr std::string_view kMagic = "fieldwork-replay";
    static constexpr int kVersion = 1;
    // The furthest frame a recording may reach: far beyond a day of frames, far from overflow.
    static constexpr long long kMaxFrames = 1LL << 40;

    struct Entry {
        enum class Kind { Input, Step, Mark } kind = Kind::Input;
        long long frame = 0;
        InputEvent input;
        float step = 0;     // Kind::Step
        std::string name;   // Kind::Mark
        std::string value;  // Kind::Mark
    };
    struct End {
        long long frames = 0;
        uint64_t hash = 0;
    };

    // The recording of a text; nullopt with why in error when it cannot be played at all.
    static std::optional<Recording> parse(std::string_view text, std::string& error);
    static std::optional<Recording> load(const std::string& path, std::string& error);

    // Header values: the last given for the key, or nullopt.
    std::optional<std::string> header(std::string_view key) const;
    // Every header line, in order.
    const std::vector<std::pair<std::string, std::string>>& headers() const { return header_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // The frame step of the first frame.
    float firstStep() const { return firstStep_; }
    // The last frame the recording reached: its end's count, else the last line's frame.
    long long lastFrame() const { return end_ ? end_->frames : lastFrame_; }
    const std::optional<End>& end() const { return end_; }
    // Why the reading stopped before the end ("line 12: ..."), or empty.
    const std::string& broken() const { return broken_; }

    // The text forms of header keys and values, and back.
    static std::string escape(std::string_view text, bool key);
    static std::string unescape(std::string_view text);

  private:
    bool readLine(std::string_view line, long long& frame, std::string& error);

    std::vector<std::pair<std::string, std::string>> header_;
    std::vector<Entry> entries_;
    float firstStep_ = 1.0f / 60;
    long long lastFrame_ = 0;
    std::optional<End> end_;
    std::string broken_;
};

}  // namespace fw
