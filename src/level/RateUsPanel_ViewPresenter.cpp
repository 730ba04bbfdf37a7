/*
 * Registers a behaviour that has no fields or methods to describe.
 */
#include "level/RateUsPanel_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(RateUsPanel_ViewPresenter)
void RateUsPanel_ViewPresenter::describe(fw::Describe<RateUsPanel_ViewPresenter>&) {}
