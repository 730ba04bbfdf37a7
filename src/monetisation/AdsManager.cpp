/*
 * Registers AdsManager and describes it with what it inherits from CallbackInterstitialLoader.
 */
#include "monetisation/AdsManager.h"

FW_DEFINE_BEHAVIOUR(AdsManager)
void AdsManager::describe(fw::Describe<AdsManager>& d) {
    d.inherit<CallbackInterstitialLoader>();
}
