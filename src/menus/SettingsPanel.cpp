#include "menus/SettingsPanel.h"

#include "core/Services.h"
#include "format/NumberFormat.h"

FW_DEFINE_BEHAVIOUR(SettingsPanel)
void SettingsPanel::describe(fw::Describe<SettingsPanel>& d) {
    d.field("Rows", &SettingsPanel::Rows)
        .field("Sample", &SettingsPanel::Sample)
        .method("SelectRow", &SettingsPanel::SelectRow);
}

void SettingsPanel::onEnable() {
    SelectRow(0);
    sampleCulture_.clear();
    showSample();
}

void SettingsPanel::onFrame(const fw::FrameTime&) {
    showSample();
}

void SettingsPanel::SelectRow(int row) {
    const int n = static_cast<int>(Rows.size());
    if (n == 0) return;
    selected_ = (row % n + n) % n;
    for (int i = 0; i < n; ++i) {
        SettingRow* r = Rows[static_cast<size_t>(i)].get();
        if (!r) continue;
        std::vector<std::string> keys;
        if (n > 1 && i == (selected_ + n - 1) % n) keys = {"Up", "PadDpUp"};
        if (n > 1 && i == (selected_ + 1) % n) keys = {"Down", "PadDpDown"};
        // With two rows, each is above and below the other: Up and Down both go there.
        if (n == 2 && i != selected_) keys = {"Up", "Down", "PadDpUp", "PadDpDown"};
        r->showChosen(i == selected_, std::move(keys));
    }
}

// What the culture makes of a coin balance, a price and the moment now.
void SettingsPanel::showSample() {
    const fw::Culture& c = culture(*this);
    if (!Sample || c.name() == sampleCulture_) return;
    sampleCulture_ = c.name();
    Sample->text = fw::formatGrouped(1234567, c) + "   " + fw::formatCurrency(2000, c) + "   " +
                   fw::formatDateTime(wallNow(*this), c);
}
