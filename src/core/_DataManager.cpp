/*
 * Puts named accessors over single keys of the preference store, an overloaded pair for most of
 * them: without an argument it reads, with one it writes. Integers and flags pass through read()
 * and write(), which hand over to the functions of Services.h; only the owned list goes to the
 * store itself. No value is cached here, so a change made elsewhere in the store shows at the next
 * read.
 */
#include "core/_DataManager.h"

#include "core/Services.h"
#include "log/Log.h"
#include "prefs/StoredBoolArray.h"
#include "scene/Singleton.h"

fw::Ref<_DataManager> _DataManager::Instance;

FW_DEFINE_BEHAVIOUR(_DataManager)
void _DataManager::describe(fw::Describe<_DataManager>&) {}

// Instance is claimed here, so code that reaches the manager through it has to run after this.
void _DataManager::onCreate() {
    fw::claimInstance(Instance, *this, fw::SingletonRule::FirstSurvives);
}

// An absent key reads as 0; the defaults in PrefKeys.h are not consulted.
int _DataManager::read(std::string_view key) const {
    return readPref(*this, key, 0);
}

// With `save` true the store's file is written at once, as the level, ad, score, car and rating
// setters ask. The others pass false and leave it to a later save.
void _DataManager::write(std::string_view key, int value, bool save) {
    writePref(*this, key, value, save);
}

int _DataManager::CurrentLevelNo() const {
    return read(_currentLevelNoPrefKey);
}
void _DataManager::CurrentLevelNo(int value) {
    write(_currentLevelNoPrefKey, value, true);
}
int _DataManager::CurrentNo() const {
    return read(_currentNoPrefKey);
}
void _DataManager::CurrentNo(int value) {
    write(_currentNoPrefKey, value, true);
}
int _DataManager::loadNo() const {
    return read(_loadNoPrefKey);
}
void _DataManager::loadNo(int value) {
    write(_loadNoPrefKey, value, true);
}
int _DataManager::CurrentAd() const {
    return read(_currentAdPrefKey);
}
void _DataManager::CurrentAd(int value) {
    write(_currentAdPrefKey, value, true);
}
int _DataManager::HighScore() const {
    return read(_highScorePref);
}
void _DataManager::HighScore(int value) {
    write(_highScorePref, value, true);
}
int _DataManager::CurrentCarNo() const {
    return read(_currentCarNoPrefKey);
}
void _DataManager::CurrentCarNo(int value) {
    write(_currentCarNoPrefKey, value, true);
}
int _DataManager::LevelsUnlocked() const {
    return read(_levelsUnlockedPrefKey);
}
void _DataManager::LevelsUnlocked(int value) {
    // Only ever raises the number: with 5 stored, 3 changes nothing and 7 is written. An equal
    // value causes no write and no save either.
    if (read(_levelsUnlockedPrefKey) < value) write(_levelsUnlockedPrefKey, value, true);
}
int _DataManager::RateUs() const {
    return read(_rateUsPrefsKey);
}
void _DataManager::RateUs(int value) {
    write(_rateUsPrefsKey, value, true);
}

int _DataManager::EnemyDamage_Multiplier() const {
    return read(ENEMYDAMAGE_MULTIPLIER_PREFS);
}
void _DataManager::EnemyDamage_Multiplier(int value) {
    write(ENEMYDAMAGE_MULTIPLIER_PREFS, value, false);
}
int _DataManager::Speed_Multiplier() const {
    return read(SPEED_MULTIPLIER_PREFS);
}
void _DataManager::Speed_Multiplier(int value) {
    write(SPEED_MULTIPLIER_PREFS, value, false);
}
int _DataManager::Health_Multiplier() const {
    return read(HEALTH_MULTIPLIER_PREFS);
}
void _DataManager::Health_Multiplier(int value) {
    write(HEALTH_MULTIPLIER_PREFS, value, false);
}
bool _DataManager::UseTimeBooster() const {
    // Any number but 0 counts as true, though the setter stores just 1 or 0.
    return read(USE_TIMERBOOSTER_PREFS) != 0;
}
void _DataManager::UseTimeBooster(bool value) {
    write(USE_TIMERBOOSTER_PREFS, value ? 1 : 0, false);
}
bool _DataManager::UseShieldBooster() const {
    return read(USE_SHIELDBOOSTER_PREFS) != 0;
}
void _DataManager::UseShieldBooster(bool value) {
    write(USE_SHIELDBOOSTER_PREFS, value ? 1 : 0, false);
}
int _DataManager::Coins() const {
    return read(COINS_PREFS);
}
// Replaces the whole balance, so a caller adding or spending coins must work out the new total
// first.
void _DataManager::Coins(int value) {
    write(COINS_PREFS, value, false);
}
int _DataManager::Cars() const {
    return read(CARS_PREFS);
}
void _DataManager::Cars(int value) {
    write(CARS_PREFS, value, false);
}

std::vector<bool> _DataManager::currentPlayer() const {
    // Goes to the store directly, as read() handles only integers. Without a store the list is
    // empty, so check its size before indexing.
    const fw::PreferenceStore* store = prefs(*this);
    return store ? fw::getBoolArray(*store, BuyPlayer) : std::vector<bool>{};
}
// Replaces the whole list and does not save the file itself.
void _DataManager::currentPlayer(const std::vector<bool>& owned) {
    if (fw::PreferenceStore* store = prefs(*this))
        fw::setBoolArray(*store, BuyPlayer, owned);
    else
        fw::log("no preference store is set up: \"", BuyPlayer, "\" is not kept");
}

int _DataManager::Total_Bonus_Given() const {
    return read(_totalBonusPrefs);
}
void _DataManager::Total_Bonus_Given(int value) {
    write(_totalBonusPrefs, value, false);
}

// Each bonus has its own key, the prefix followed by the id: id 3 gives the prefix and then 3. A
// bonus never marked reads as 0, not shown.
bool _DataManager::IS_BONUS_SHOWN(int _bonusId) const {
    return read(std::string(BONUS) + std::to_string(_bonusId)) != 0;
}
// Marking twice does no harm, and Total_Bonus_Given is not changed, so a caller that counts
// bonuses must update it separately.
void _DataManager::SET_BONUS_SHOWN(int _bonusId) {
    write(std::string(BONUS) + std::to_string(_bonusId), 1, false);
}
