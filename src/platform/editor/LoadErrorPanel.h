#pragma once
// The panel over the game that says why the running scene's changed files were not loaded: a
// line per error (file, JSON path, what was expected), at the top of the window, while there
// are any. Drawn with ImGui as an editor view overlay (EditorView::addOverlay).

#include <string>
#include <vector>

namespace fw {

void drawLoadErrors(const std::vector<std::string>& errors);

}  // namespace fw
