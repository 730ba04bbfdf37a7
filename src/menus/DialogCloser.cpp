/*
 * Switches its own object on and off, through two methods scene events can call by name.
 */
#include "menus/DialogCloser.h"

FW_DEFINE_BEHAVIOUR(DialogCloser)
void DialogCloser::describe(fw::Describe<DialogCloser>& d) {
    d.method("Close", &DialogCloser::Close).method("Open", &DialogCloser::Open);
}

void DialogCloser::Close() {
    object().setActive(false);
}

void DialogCloser::Open() {
    object().setActive(true);
}
