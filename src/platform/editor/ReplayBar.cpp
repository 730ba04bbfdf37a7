/*
 * Draws the replay controls and turns clicks, keys and drags into state that the owner collects.
 * Pause and speed persist and can be read at will, while a step or a seek is held until takeStep
 * or takeSeek returns it and clears it. Since draw sets the requests, an owner that polls after it
 * sees them in the same frame.
 */
#include "editor/ReplayBar.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace fw {

bool ReplayBar::takeStep() {
    // Reading clears the request, so several presses between two calls give one step.
    const bool s = step_;
    step_ = false;
    return s;
}

std::optional<double> ReplayBar::takeSeek() {
    std::optional<double> s = seek_;
    seek_.reset();
    return s;
}

void ReplayBar::draw(double now, double length, std::span<const double> quick) {
    const ImGuiIO& io = ImGui::GetIO();
    constexpr float kHeight = 44;
    ImGui::SetNextWindowPos({0, io.DisplaySize.y - kHeight});
    ImGui::SetNextWindowSize({io.DisplaySize.x, kHeight});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Replay", nullptr, flags)) {
        const int last = static_cast<int>(std::size(kSpeeds)) - 1;
        if (!io.WantTextInput) {
            // The SDL backend keeps keys by scancode.
            const auto pressed = [](int scancode) { return ImGui::IsKeyPressed(scancode, false); };
            if (pressed(SDL_SCANCODE_SPACE)) paused_ = !paused_;
            // Unlike the other keys, Right keeps ImGui's key repeat, so holding it goes on asking
            // for steps.
            if (ImGui::IsKeyPressed(SDL_SCANCODE_RIGHT)) step_ = paused_ = true;
            if (pressed(SDL_SCANCODE_MINUS) || pressed(SDL_SCANCODE_KP_MINUS))
                speedIndex_ = std::max(0, speedIndex_ - 1);
            if (pressed(SDL_SCANCODE_EQUALS) || pressed(SDL_SCANCODE_KP_PLUS))
                speedIndex_ = std::min(last, speedIndex_ + 1);
        }
        if (ImGui::Button(paused_ ? "Play " : "Pause", {64, 0})) paused_ = !paused_;
        ImGui::SameLine();
        if (ImGui::Button("Step", {52, 0})) step_ = paused_ = true;
        ImGui::SameLine();
        if (ImGui::Button("-", {24, 0})) speedIndex_ = std::max(0, speedIndex_ - 1);
        ImGui::SameLine();
        ImGui::Text("%5.2fx", static_cast<double>(speed()));
        ImGui::SameLine();
        if (ImGui::Button("+", {24, 0})) speedIndex_ = std::min(last, speedIndex_ + 1);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(-1);
        // dragging_ still holds last frame's state here. While the slider is held, the advancing
        // replay must not pull it back, and on the frame of release dragged_ keeps the chosen time
        // for seek_.
        if (!dragging_) dragged_ = static_cast<float>(now);
        char label[64];
        std::snprintf(label, sizeof label, "%.2f / %.2f s", static_cast<double>(dragged_), length);
        ImGui::SliderFloat("##time", &dragged_, 0.0f, static_cast<float>(length), label);
        dragging_ = ImGui::IsItemActive();
        if (ImGui::IsItemDeactivated()) seek_ = dragged_;
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        ImDrawList* draw = ImGui::GetWindowDrawList();
        for (const double t : quick) {
            // Also keeps a zero or NaN length out of the division below. With a length of 120, a
            // tick at 30 lies a quarter of the way along.
            if (!(length > 0) || t < 0 || t > length) continue;
            const float x = min.x + (max.x - min.x) * static_cast<float>(t / length);
            draw->AddLine({x, max.y - 8}, {x, max.y}, IM_COL32(250, 210, 90, 255), 2);
        }
    }
    // End must follow Begin even when Begin returned false.
    ImGui::End();
}

}  // namespace fw
