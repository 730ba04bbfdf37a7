#pragma once
// The display window tests run on: an Xvfb of their own, else the machine's DISPLAY. Only a
// machine with neither may skip them; an Xvfb that is installed and does not start fails them.

#include <cstdlib>
#include <memory>
#include <string>

#include "support/VirtualDisplay.h"

namespace fwtest {

struct WindowTestDisplay {
    std::unique_ptr<fw::VirtualDisplay> display;
    std::string skip;  // why the tests skip, or empty
    std::string fail;  // why they fail, or empty

    static WindowTestDisplay acquire() {
        WindowTestDisplay d;
        std::string whyNot;
        d.display = fw::VirtualDisplay::start(&whyNot);
        if (d.display || std::getenv("DISPLAY") != nullptr) return d;
        if (fw::VirtualDisplay::installed())
            d.fail = "Xvfb is installed but did not start: " + whyNot;
        else
            d.skip = "no display can be opened and Xvfb is not installed";
        return d;
    }
};

}  // namespace fwtest
