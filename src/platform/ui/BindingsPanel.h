#pragma once
// The controls screen: a row for every action of the bindings (input/InputBindings.h), its
// label, its keyboard keys and its pad buttons. Clicking a row's keyboard cell (or picking the
// row with the selection keys and pressing a keyboard key of `bindKeys`) waits for the new
// key; its pad cell (or a pad button of `bindKeys`) waits for the new pad button; a back key
// cancels. A cell whose key another live action shares is drawn in `conflictColour`, and the
// notice line names the conflict. Reset puts every action back to its defaults.
//
// The rows are copies of `rowTemplate` (an inactive object with the children "Label" with a
// TextLabel, "Keys" and "Pad", each a Button with an Image and a "Caption" TextLabel) made
// under `rows` when the panel is first shown; they fill `rows` top down, in two columns when it
// is wider than tall. While the panel shows, its canvas takes the keys (the menu under it does
// not answer them).

#include <string>
#include <vector>

#include "scene/Describe.h"
#include "scene/Ref.h"

namespace fw {

class Canvas;
class InputBindings;
class TextLabel;

class BindingsPanel : public Behaviour {
    FW_BEHAVIOUR(BindingsPanel)
  public:
    Ref<SceneObject> rowTemplate;
    Ref<SceneObject> rows;
    Ref<TextLabel> notice;
    float rowHeight = 64;  // canvas units, at most; less when the rows would not fit
    float rowGap = 8;
    Color cellColour{0.29f, 0.33f, 0.39f, 1};
    Color waitingColour{0.95f, 0.6f, 0.15f, 1};
    Color conflictColour{0.85f, 0.27f, 0.23f, 1};
    Color selectedColour{1, 1, 1, 0.35f};
    // The keys that move the selection up and down, and those that bind on the selected row:
    // a keyboard key waits for a keyboard key, a pad button for a pad button.
    std::vector<std::string> previousKeys{"Up", "PadDpUp"};
    std::vector<std::string> nextKeys{"Down", "PadDpDown"};
    std::vector<std::string> bindKeys{"Return", "PadA"};

    void CaptureKey(int32_t row);
    void CapturePad(int32_t row);
    void Reset();

    // The text of a row's cells and of the notice line as shown now (tests read them).
    std::string cellText(int32_t row, bool pad) const;
    std::string noticeText() const;
    bool cellInConflict(int32_t row, bool pad) const;
    int32_t selectedRow() const { return selected_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame(const FrameTime&) override;

  private:
    InputBindings* bindings() const;
    Canvas* ownCanvas() const;
    void buildRows();
    void placeRows();
    void refresh();
    void readSelectionKeys();
    void capture(int32_t row, bool pad);

    std::vector<Ref<SceneObject>> rowObjects_;
    int32_t selected_ = 0;
    unsigned shownRevision_ = ~0u;
    bool shownCapturing_ = false;
    glm::vec2 placedFor_{0.0f};
};

}  // namespace fw
