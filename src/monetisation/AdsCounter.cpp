#include "monetisation/AdsCounter.h"

#include "core/Services.h"
#include "core/_DataManager.h"
#include "scene/Singleton.h"

fw::Ref<AdsCounter> AdsCounter::instance;

FW_DEFINE_BEHAVIOUR(AdsCounter)
void AdsCounter::describe(fw::Describe<AdsCounter>& d) {
    d.field("Counter", &AdsCounter::Counter).method("ShowAds", &AdsCounter::ShowAds);
}

void AdsCounter::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::FirstSurvives);
}

void AdsCounter::onFirstFrame() {
    _DataManager* data = _DataManager::Instance.get();
    Counter = data ? data->CurrentAd() : readPref(*this, PrefKeys::CurrentAd);
}

void AdsCounter::ShowAds() {
    // Counter + 1 > 1, written so that a seed at the top of the range cannot overflow.
    Counter = Counter >= 1 ? 0 : Counter + 1;
}
