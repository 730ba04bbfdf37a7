#pragma once
// The game-wide holder of a set of preference keys and their typed accessors. One instance
// lives for the whole run: the first scene that holds one fixes it, and copies placed in later
// scenes remove their own scene object. The accessors keep nothing: every read goes to the store.

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "scene/Describe.h"

class _DataManager : public fw::Behaviour {
    FW_BEHAVIOUR(_DataManager)
  public:
    static fw::Ref<_DataManager> Instance;

  private:
    friend class _GameplayManager;  // reads the level key's text, then the store itself

    std::string _currentLevelNoPrefKey{PrefKeys::CurrentLevelNo.name};
    std::string _currentNoPrefKey{PrefKeys::CurrentNo.name};
    std::string _loadNoPrefKey{PrefKeys::LoadNo.name};
    std::string _currentAdPrefKey{PrefKeys::CurrentAd.name};
    std::string _highScorePref{PrefKeys::HighScore.name};
    std::string _currentCarNoPrefKey{PrefKeys::CurrentCarNo.name};
    std::string _levelsUnlockedPrefKey{PrefKeys::LevelsUnlocked.name};
    std::string _rateUsPrefsKey{PrefKeys::RateUs.name};

  public:
    static constexpr std::string_view ENEMYDAMAGE_MULTIPLIER_PREFS =
        PrefKeys::EnemyDamage_Multiplier.name;
    static constexpr std::string_view SPEED_MULTIPLIER_PREFS = PrefKeys::Speed_Multiplier.name;
    static constexpr std::string_view HEALTH_MULTIPLIER_PREFS = PrefKeys::Health_Multiplier.name;
    static constexpr std::string_view USE_TIMERBOOSTER_PREFS = PrefKeys::Timer_Booster.name;
    static constexpr std::string_view USE_SHIELDBOOSTER_PREFS = PrefKeys::Shield_Booster.name;
    static constexpr std::string_view COINS_PREFS = PrefKeys::Coins.name;
    static constexpr std::string_view CARS_PREFS = PrefKeys::Cars.name;

  private:
    std::string BuyPlayer{PrefKeys::Owned};

  public:
    static constexpr std::string_view BONUS = PrefKeys::BONUS;
    static constexpr std::string_view _totalBonusPrefs = PrefKeys::Total_Bonus_Given.name;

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
    int read(std::string_view key) const;
    void write(std::string_view key, int value, bool save);
};
