#pragma once
// The game-wide holder of a set of preference keys and their typed accessors. One instance
// lives for the whole run: the first scene that holds one fixes it, and copies placed in later
// scenes remove their own scene object. The accessors keep nothing: every read goes to the store.

#include <string>
#include <vector>

#include "scene/Describe.h"

class _DataManager : public fw::Behaviour {
    FW_BEHAVIOUR(_DataManager)
public:
    static fw::Ref<_DataManager> Instance;

private:
    friend class _GameplayManager;  // reads the level key's text, then the store itself

    std::string _currentLevelNoPrefKey = "CurrentLevelNo";
    std::string _currentNoPrefKey = "CurrentNo";
    std::string _loadNoPrefKey = "LoadNo";
    std::string _currentAdPrefKey = "CurrentAd";
    std::string _highScorePref = "HighScore";
    std::string _currentCarNoPrefKey = "CurrentCarNo";
    std::string _levelsUnlockedPrefKey = "LevelsUnlocked";
    std::string _rateUsPrefsKey = "Rate Us";

public:
    static constexpr const char* ENEMYDAMAGE_MULTIPLIER_PREFS = "EnemyDamage_Multiplier";
    static constexpr const char* SPEED_MULTIPLIER_PREFS = "Speed_Multiplier";
    static constexpr const char* HEALTH_MULTIPLIER_PREFS = "Health_Multiplier";
    static constexpr const char* USE_TIMERBOOSTER_PREFS = "Timer_Booster";
    static constexpr const char* USE_SHIELDBOOSTER_PREFS = "Shield_Booster";
    static constexpr const char* COINS_PREFS = "Coins";
    static constexpr const char* CARS_PREFS = "Cars";

private:
    std::string BuyPlayer = "Owned";

public:
    static constexpr const char* BONUS = "BONUS_";
    static constexpr const char* _totalBonusPrefs = "Total_Bonus_Given";

    // Accessors: a read names its default; writers marked "save" request a save after writing.
    int CurrentLevelNo() const;
    void CurrentLevelNo(int value);  // save
    int CurrentNo() const;
    void CurrentNo(int value);  // save
    int loadNo() const;
    void loadNo(int value);  // save
    int CurrentAd() const;
    void CurrentAd(int value);  // save
    int HighScore() const;
    void HighScore(int value);  // save
    int CurrentCarNo() const;
    void CurrentCarNo(int value);  // save
    int LevelsUnlocked() const;
    void LevelsUnlocked(int value);  // only raises, then saves
    int RateUs() const;
    void RateUs(int value);  // save
    int EnemyDamage_Multiplier() const;
    void EnemyDamage_Multiplier(int value);
    int Speed_Multiplier() const;
    void Speed_Multiplier(int value);
    int Health_Multiplier() const;
    void Health_Multiplier(int value);
    bool UseTimeBooster() const;
    void UseTimeBooster(bool value);
    bool UseShieldBooster() const;
    void UseShieldBooster(bool value);
    int Coins() const;
    void Coins(int value);
    int Cars() const;
    void Cars(int value);
    std::vector<bool> currentPlayer() const;
    void currentPlayer(const std::vector<bool>& owned);
    int Total_Bonus_Given() const;
    void Total_Bonus_Given(int value);
    bool IS_BONUS_SHOWN(int _bonusId) const;
    void SET_BONUS_SHOWN(int _bonusId);

protected:
    void onCreate() override;

private:
    int read(const std::string& key) const;
    void write(const std::string& key, int value, bool save);
};
