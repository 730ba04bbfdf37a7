/*
 * Turns what happens in a run into recording lines stamped from the World's frame counter. Events,
 * marks and step changes go through line, which works out the frame count, and write, which puts
 * the text in the file; render flushes once a frame. Lines from frame 0 wait in early_ until the
 * header is written. Once file_ is null, after a failure or finish, further calls add nothing.
 */
#include "replay/ReplayWriter.h"

#include <cinttypes>

#include "log/Log.h"
#include "replay/Recording.h"
#include "scene/World.h"

namespace fw {
namespace {

// Nine significant digits bring a float back exactly: 1/60 is written 0.0166666675.
std::string stepText(float step) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(step));
    return text;
}

}  // namespace

ReplayWriter::ReplayWriter(const World& world, const std::filesystem::path& file, Header header)
    : path_(file), header_(std::move(header)), world_(world) {
    file_ = std::fopen(file.string().c_str(), "wb");
    if (!file_) log("no recording of this run: cannot write ", file.string());
}

ReplayWriter::~ReplayWriter() {
    if (file_) std::fclose(file_);
}

long long ReplayWriter::frameNow() const {
    return world_.time().frame;
}

void ReplayWriter::write(const std::string& text) {
    if (!file_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        log("the recording stops here: cannot write ", path_.string());
        // With file_ null each later call returns early, so the failure is logged once.
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    bytes_ += static_cast<long long>(text.size());
    dirty_ = true;
}

void ReplayWriter::writeHeader() {
    const World& world = world_;
    headerWritten_ = true;
    std::string text = std::string(Recording::kMagic) + " " + std::to_string(Recording::kVersion) +
                       "\nscene " + Recording::escape(world.sceneName(), false) + "\nstep " +
                       stepText(world.time().realDt) + "\n";
    for (const auto& [key, value] : header_)
        text += Recording::escape(key, true) + " " + Recording::escape(value, false) + "\n";
    text += "begin\n";
    write(text);
    header_.clear();
    // The held lines must follow 'begin'; their frame counts stay right, as the header has none.
    write(early_);
    early_.clear();
    // The header gives this step already, so readInput writes no 'dt' until it changes.
    step_ = world.time().realDt;
}

void ReplayWriter::line(long long frame, const std::string& text) {
    const std::string out = std::to_string(frame - lastLine_) + " " + text + "\n";
    lastLine_ = frame;
    if (!headerWritten_ && frame > 0) writeHeader();
    if (!headerWritten_)
        early_ += out;
    else
        write(out);
}

void ReplayWriter::readInput(World& world) {
    if (!file_) return;
    if (!headerWritten_) writeHeader();
    const FrameTime& t = world.time();
    if (t.realDt != step_) {
        step_ = t.realDt;
        line(t.frame, "dt " + stepText(step_));
    }
    // A 'dt' line just written has moved lastLine_, so no '.' follows it. With the last line at
    // frame 64, the next '.' comes at 124.
    if (t.frame - lastLine_ >= kFramesBetweenLines) line(t.frame, ".");
}

void ReplayWriter::render(World&) {
    if (file_ && dirty_) std::fflush(file_);
    dirty_ = false;
}

void ReplayWriter::inputEvent(const InputEvent& event) {
    if (file_) line(frameNow(), event.text());
}

void ReplayWriter::mark(std::string_view name, std::string_view value) {
    if (file_)
        line(frameNow(), "mark " + std::string(name) + " " + Recording::escape(value, false));
}

void ReplayWriter::finish(uint64_t hash) {
    if (!file_) return;
    const World& world = world_;
    if (!headerWritten_) writeHeader();
    char text[64];
    // The padding turns a hash of 0xab into fourteen zeros and 'ab', since Recording::readLine
    // takes exactly 16 digits.
    std::snprintf(text, sizeof text, "end %lld %016" PRIx64 "\n", world.time().frame, hash);
    write(text);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace fw
