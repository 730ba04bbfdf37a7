#include "menus/DialogCloser.h"

FW_DEFINE_BEHAVIOUR(DialogCloser)
void DialogCloser::describe(fw::Describe<DialogCloser>& d) {
    d.method("Close", &DialogCloser::Close);
}

void DialogCloser::Close() {
    object().setActive(false);
}
