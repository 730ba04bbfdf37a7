/*
 * Shows the errors in a centred dark red window near the top of the display, or nothing when there
 * are none.
 */
#include "editor/LoadErrorPanel.h"

#include <imgui.h>

#include <algorithm>

namespace fw {

void drawLoadErrors(const std::vector<std::string>& errors) {
    if (errors.empty()) return;
    const ImGuiIO& io = ImGui::GetIO();
    // Keeps 20 free on each side: a display 800 wide gives 760, while one 1920 wide stops at 1100
    // and starts at 410.
    const float width = std::min(io.DisplaySize.x - 40.0f, 1100.0f);
    ImGui::SetNextWindowPos({(io.DisplaySize.x - width) / 2, 20});
    ImGui::SetNextWindowSize({width, 0});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.35f, 0.05f, 0.05f, 0.92f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Scene not reloaded", nullptr, flags)) {
        ImGui::TextColored({1.0f, 0.85f, 0.3f, 1.0f},
                           "The scene was not reloaded: it runs on as it was. Mend the file:");
        ImGui::Separator();
        ImGui::PushTextWrapPos(width - 16);
        for (const std::string& e : errors) ImGui::TextUnformatted(e.c_str());
        ImGui::PopTextWrapPos();
    }
    // ImGui wants End() after every Begin(), even one that returned false, so it stands outside
    // the if.
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace fw
