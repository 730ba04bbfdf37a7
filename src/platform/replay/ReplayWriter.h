#pragma once
// Writes a run's Recording (replay/Recording.h) as the run goes: the header at the first frame
// (with the scene then running and the first frame step), then each change of the frame step,
// each input event the journal is told of and each mark, stamped with its frame, and a line at
// least every second of frames, so that a run that stops anyhow leaves a recording that plays
// up to about where it stopped. Each frame's lines reach the file by the frame's end.
//
//   ReplayWriter writer(world, file, {{"assets", hash}});
//   world.addInputSource(writer);
//   input.setJournal(&writer);          // around what the player feeds in
//   ...                                 // frames
//   writer.finish(stateHash(world));
//
// A file that cannot be written is logged once; the run goes on unrecorded.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/InputJournal.h"
#include "scene/FrameSystem.h"

namespace fw {

class World;

class ReplayWriter : public FrameSystem, public InputJournal {
  public:
    using Header = std::vector<std::pair<std::string, std::string>>;
    // A frame gets a line at least this often.
    static constexpr long long kFramesBetweenLines = 60;

    ReplayWriter(const World& world, const std::filesystem::path& file, Header header);
    ~ReplayWriter() override;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    void readInput(World& world) override;
    void render(World& world) override;
    void inputEvent(const InputEvent& event) override;
    // A mark of the program's own (a button pressed by path, a bot starting).
    void mark(std::string_view name, std::string_view value);
    // The end line: the frames run and the state hash; nothing is written after it.
    void finish(uint64_t hash);
    // Bytes written so far.
    long long bytes() const { return bytes_; }

  private:
    void line(long long frame, const std::string& text);
    void writeHeader();
    long long frameNow() const;
    void write(const std::string& text);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    Header header_;
    const World& world_;
    bool headerWritten_ = false;
    std::string early_;  // frame-0 lines, before the header could be written
    long long lastLine_ = 0;
    float step_ = 0;
    bool dirty_ = false;
    long long bytes_ = 0;
};

}  // namespace fw
