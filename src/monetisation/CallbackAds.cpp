/*
 * Registers CallbackAds and describes it with what it inherits from CallbackInterstitialLoader.
 */
#include "monetisation/CallbackAds.h"

FW_DEFINE_BEHAVIOUR(CallbackAds)
void CallbackAds::describe(fw::Describe<CallbackAds>& d) {
    d.inherit<CallbackInterstitialLoader>();
}
