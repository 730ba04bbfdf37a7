/*
 * Shows the bindings as rows of cells and starts the capture of a new key. Enabling builds the
 * rows if there are none yet and marks the display stale; each frame then reads the selection
 * keys, lays out the rows and repaints only when the bindings' revision, the capturing flag or the
 * selection has changed. Clicks and selection keys both end in capture(), which leaves the waiting
 * to InputBindings. A row stands for the action at the same index of actions(), so that order must
 * stay as it was when the rows were built.
 */
#include "ui/BindingsPanel.h"

#include <algorithm>

#include "input/InputBindings.h"
#include "input/InputState.h"
#include "input/KeyLabel.h"
#include "log/Log.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(BindingsPanel)

void BindingsPanel::describe(Describe<BindingsPanel>& d) {
    // buildRows puts the names "CaptureKey" and "CapturePad" into the cells' buttons, so a rename
    // has to be made in both places.
    d.field("rowTemplate", &BindingsPanel::rowTemplate)
        .field("rows", &BindingsPanel::rows)
        .field("notice", &BindingsPanel::notice)
        .field("rowHeight", &BindingsPanel::rowHeight)
        .range(10, 400)
        .field("rowGap", &BindingsPanel::rowGap)
        .range(0, 100)
        .field("cellColour", &BindingsPanel::cellColour)
        .field("waitingColour", &BindingsPanel::waitingColour)
        .field("conflictColour", &BindingsPanel::conflictColour)
        .field("selectedColour", &BindingsPanel::selectedColour)
        .field("previousKeys", &BindingsPanel::previousKeys)
        .field("nextKeys", &BindingsPanel::nextKeys)
        .field("bindKeys", &BindingsPanel::bindKeys)
        .method("CaptureKey", &BindingsPanel::CaptureKey)
        .method("CapturePad", &BindingsPanel::CapturePad)
        .method("Reset", &BindingsPanel::Reset);
}

namespace {

// An empty path means the object itself. A null object, a path that finds nothing and a missing
// component all give null, so callers test only the result.
template <class T>
T* componentAt(SceneObject* object, std::string_view path) {
    SceneObject* o = object ? (path.empty() ? object : object->find(path)) : nullptr;
    return o ? o->component<T>() : nullptr;
}

}  // namespace

InputBindings* BindingsPanel::bindings() const {
    return world().service<InputBindings>();
}

// Climbs from the panel's own object through its parents, so the nearest canvas wins.
Canvas* BindingsPanel::ownCanvas() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->component<Canvas>()) return c;
    return nullptr;
}

void BindingsPanel::onEnable() {
    if (Canvas* canvas = ownCanvas()) canvas->takesKeys = true;
    // Rows outlive a disable and are not built twice. If building failed the list is still empty,
    // and the next enable tries again.
    if (rowObjects_.empty()) buildRows();
    // Resetting both values makes the next frame lay out and repaint, even if nothing changed
    // while the panel was off.
    shownRevision_ = ~0u;
    placedFor_ = glm::vec2(0.0f);
}

void BindingsPanel::onDisable() {
    if (Canvas* canvas = ownCanvas()) canvas->takesKeys = false;
    // Without this a capture would go on waiting with no panel on screen to show it.
    if (InputBindings* b = bindings()) b->cancelCapture();
}

void BindingsPanel::buildRows() {
    const InputBindings* b = bindings();
    SceneObject* templ = rowTemplate.get();
    SceneObject* parent = rows.get();
    if (!b || !templ || !parent) {
        log("controls screen '", object().name(),
            "': ", !b ? "no bindings in this run" : "no row template or rows to fill",
            "; it stays empty");
        return;
    }
    for (size_t i = 0; i < b->actions().size(); ++i) {
        SceneObject& row = world().copy(*templ, parent);
        row.setName("Row" + std::to_string(i + 1));
        row.setActive(true);
        // The cell's handlers are replaced, not added to, so whatever the template's button did is
        // dropped. The row index travels as the call's argument.
        const auto wire = [&](std::string_view cell, const char* method) {
            if (Button* button = componentAt<Button>(&row, cell))
                button->onPress = {
                    CallBinding{Ref<Behaviour>(this), method, MethodArg(static_cast<int32_t>(i))}};
        };
        wire("Keys", "CaptureKey");
        wire("Pad", "CapturePad");
        // The caption is set only here; refresh() repaints the cells and leaves the labels alone.
        if (TextLabel* label = componentAt<TextLabel>(&row, "Label"))
            label->setText(b->actions()[i].label);
        rowObjects_.emplace_back(row);
    }
}

// Top down, in two columns when the rows' space is wider than tall; rows shrink to fit.
void BindingsPanel::placeRows() {
    if (!rows || rowObjects_.empty()) return;
    const glm::vec2 space = canvasRectOf(*rows).size();
    if (space == placedFor_) return;
    placedFor_ = space;
    const int columns = space.x > space.y ? 2 : 1;
    // Rounds up, so the first column takes the odd row: 7 rows in 2 columns give (7 + 1) / 2 = 4,
    // then 3.
    const int perColumn = (static_cast<int>(rowObjects_.size()) + columns - 1) / columns;
    // The height left for each row once the gaps are taken out: 5 rows with gap 8 in a space 300
    // tall get (300 - 32) / 5 = 53.6, which is below a rowHeight of 64 and so is used.
    const float fit = (space.y - rowGap * float(perColumn - 1)) / float(perColumn);
    // The floor of 1 keeps the height positive when the gaps alone fill the space.
    const float height = std::max(1.0f, std::min(rowHeight, fit));
    for (size_t i = 0; i < rowObjects_.size(); ++i) {
        UiRect* rect = componentAt<UiRect>(rowObjects_[i].get(), "");
        if (!rect) continue;
        const int column = static_cast<int>(i) / perColumn;
        const int line = static_cast<int>(i) % perColumn;
        // Both anchors sit on the top edge and span the column's share of the width, 0.5 to 1 for
        // the second of two.
        rect->anchorMin = {float(column) / float(columns), 1.0f};
        rect->anchorMax = {float(column + 1) / float(columns), 1.0f};
        rect->pivot = {0.5f, 1.0f};
        // The width is relative to the anchored span: a gap of 8 makes the row 16 narrower than
        // its column, 8 on each side because the pivot is centred.
        rect->size = {columns > 1 ? -rowGap * 2 : 0.0f, height};
        rect->anchoredPosition = {0.0f, -float(line) * (height + rowGap)};
    }
}

std::string BindingsPanel::cellText(int32_t row, bool pad) const {
    const InputBindings* b = bindings();
    if (!b || row < 0 || static_cast<size_t>(row) >= b->actions().size()) return {};
    const BoundAction& action = b->actions()[static_cast<size_t>(row)];
    // The prompt replaces the keys only in the cell whose action and device are both being
    // captured.
    const auto& capturing = b->capturing();
    if (capturing && capturing->action == action.name &&
        (capturing->device == InputDevice::Pad) == pad)
        return pad ? "press a button" : "press a key";
    std::string text;
    for (const std::string& key : action.keys) {
        // An action keeps keyboard and pad keys in one list; each cell picks out its own device's.
        if (InputState::isPadKey(key) != pad) continue;
        if (!text.empty()) text += "  ";
        text += keyLabel(key);
    }
    return text.empty() ? "-" : text;
}

bool BindingsPanel::cellInConflict(int32_t row, bool pad) const {
    const InputBindings* b = bindings();
    if (!b || row < 0 || static_cast<size_t>(row) >= b->actions().size()) return false;
    // The conflicts cover both devices, so they are filtered by key to leave the row's other cell
    // uncoloured.
    const auto conflicts = b->conflictsOf(b->actions()[static_cast<size_t>(row)].name);
    return std::any_of(conflicts.begin(), conflicts.end(), [&](const BindingConflict& c) {
        return InputState::isPadKey(c.key) == pad;
    });
}

// One line has to serve every state, so the first that applies wins: no bindings, a running
// capture, an unreadable file, the first conflict in action order, then the general help.
std::string BindingsPanel::noticeText() const {
    const InputBindings* b = bindings();
    if (!b) return "No controls to change in this run.";
    if (const auto& capturing = b->capturing()) {
        const BoundAction* action = b->find(capturing->action);
        const std::string label = action ? action->label : capturing->action;
        return capturing->device == InputDevice::Pad
                   ? "Press the pad button for " + label + "  (Back or Esc cancels)"
                   : "Press the key for " + label + "  (Esc cancels)";
    }
    if (!b->fileProblem().empty())
        return "bindings.json could not be read (" + b->fileProblem().substr(0, 80) +
               "): the default controls are in use. A change keeps the old file as "
               "bindings.json.bad.";
    for (const BoundAction& action : b->actions()) {
        const auto conflicts = b->conflictsOf(action.name);
        if (conflicts.empty()) continue;
        const BoundAction* other = b->find(conflicts.front().action);
        return "Conflict: " + std::string(keyLabel(conflicts.front().key)) + " is both " +
               action.label + " and " + (other ? other->label : conflicts.front().action) +
               ". Press one of them to give it another key.";
    }
    return "Click a key or a pad button to change it, or pick a row with the arrows and "
           "press Enter (or A on a pad).";
}

void BindingsPanel::refresh() {
    const InputBindings* b = bindings();
    if (!b) return;
    for (size_t i = 0; i < rowObjects_.size(); ++i) {
        SceneObject* row = rowObjects_[i].get();
        const auto row32 = static_cast<int32_t>(i);
        for (const bool pad : {false, true}) {
            const char* cell = pad ? "Pad" : "Keys";
            if (TextLabel* caption = componentAt<TextLabel>(row, std::string(cell) + "/Caption"))
                caption->setText(cellText(row32, pad));
            const auto& capturing = b->capturing();
            // The index is checked here because, unlike cellText() and cellInConflict(), this
            // reads the action directly.
            const bool waiting = capturing && i < b->actions().size() &&
                                 capturing->action == b->actions()[i].name &&
                                 (capturing->device == InputDevice::Pad) == pad;
            // Waiting outranks conflict, so a clashing cell still shows that it is being rebound.
            if (Image* face = componentAt<Image>(row, cell))
                face->setColour(waiting                      ? waitingColour
                                : cellInConflict(row32, pad) ? conflictColour
                                                             : cellColour);
        }
        if (Image* back = componentAt<Image>(row, ""))
            back->setColour(row32 == selected_ ? selectedColour : Color{1, 1, 1, 0});
    }
    if (TextLabel* line = notice.get()) line->setText(noticeText());
}

void BindingsPanel::readSelectionKeys() {
    const InputState* input = world().service<InputState>();
    const InputBindings* b = bindings();
    // During a capture the keys belong to it: an arrow being bound must not also move the
    // selection.
    if (!input || !b || b->capturing() || rowObjects_.empty()) return;
    const auto wentDown = [&](const std::vector<std::string>& keys, auto&& also) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const std::string& k) { return input->keyWentDown(k) && also(k); });
    };
    const auto any = [](const std::string&) { return true; };
    const auto count = static_cast<int32_t>(rowObjects_.size());
    // Adding count - 1 steps back without a negative remainder: from row 0 of 5, (0 + 4) % 5 = 4,
    // the last row.
    if (wentDown(previousKeys, any)) selected_ = (selected_ + count - 1) % count;
    if (wentDown(nextKeys, any)) selected_ = (selected_ + 1) % count;
    const bool keyboard =
        wentDown(bindKeys, [](const std::string& k) { return !InputState::isPadKey(k); });
    const bool pad =
        wentDown(bindKeys, [](const std::string& k) { return InputState::isPadKey(k); });
    if (keyboard) capture(selected_, false);
    if (pad) capture(selected_, true);
}

void BindingsPanel::onFrame(const FrameTime&) {
    const InputBindings* b = bindings();
    if (!b) return;
    const int32_t before = selected_;
    readSelectionKeys();
    // Runs before the early return, since the space can change size while the bindings stay the
    // same.
    placeRows();
    // Read after the selection keys, which may just have started a capture.
    const bool capturing = b->capturing().has_value();
    if (b->revision() == shownRevision_ && capturing == shownCapturing_ && before == selected_)
        return;
    shownRevision_ = b->revision();
    shownCapturing_ = capturing;
    refresh();
}

void BindingsPanel::capture(int32_t row, bool pad) {
    InputBindings* b = bindings();
    if (!b || row < 0 || static_cast<size_t>(row) >= b->actions().size()) return;
    selected_ = row;
    b->capture(b->actions()[static_cast<size_t>(row)].name,
               pad ? InputDevice::Pad : InputDevice::Keyboard);
    // Forces a repaint that onFrame() could miss: going from a row's key cell to its pad cell
    // leaves the capturing flag and the selection as they were, and a click changes selected_
    // outside the span that onFrame() compares.
    shownRevision_ = ~0u;
}

void BindingsPanel::CaptureKey(int32_t row) {
    capture(row, false);
}

void BindingsPanel::CapturePad(int32_t row) {
    capture(row, true);
}

void BindingsPanel::Reset() {
    if (InputBindings* b = bindings()) {
        // Dropped first, so that a waiting capture cannot put a key over the restored defaults.
        b->cancelCapture();
        b->reset();
    }
}

}  // namespace fw
