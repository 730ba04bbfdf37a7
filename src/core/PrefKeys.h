#pragma once
// Every key the game keeps in the preference store, with the default a read gives when the key
// is absent. This is the saved format: a key is spelled here and nowhere else in the game code.
// A few readers use another default, which they name where they read (see the comments).

#include <cstdint>
#include <string_view>

struct PrefKey {
    std::string_view name;
    int32_t fallback;
};

namespace PrefKeys {

// Level progress and money.
inline constexpr PrefKey CurrentLevel{"CurrentLevel", 1};  // the 1-based level to play
inline constexpr PrefKey totalLocks{"totalLocks", 1};      // levels 1 to this can be chosen
inline constexpr PrefKey Coins{"Coins", 0};                // the refuel purchase reads with 1
inline constexpr PrefKey UserCash{"UserCash", 0};          // cash of the vehicle screen
inline constexpr PrefKey TotalCash{"TotalCash", 0};        // the mediation's cash text
inline constexpr PrefKey Bus2UnLocked{"Bus2UnLocked", 0};
inline constexpr PrefKey Bus3UnLocked{"Bus3UnLocked", 0};
inline constexpr PrefKey Bus4UnLocked{"Bus4UnLocked", 0};
inline constexpr PrefKey SelectedPlayer{"SelectedPlayer", 0};  // vehicle screen, 1 to 4
inline constexpr PrefKey CurrentCarNo{"CurrentCarNo", 0};      // showroom, zero-based
inline constexpr std::string_view Owned = "Owned";             // a stored boolean array

// Daily bonus.
inline constexpr std::string_view GAME_LAST_OPENED = "GAME_LAST_OPENED";  // a date-time text
inline constexpr PrefKey UNLOCK_ITEM_INDEX{"UNLOCK_ITEM_INDEX", 0};
inline constexpr PrefKey UNLOCK_DELAY{"UNLOCK_DELAY", 1};
inline constexpr std::string_view BONUS = "BONUS_";  // followed by the bonus id in decimal
inline constexpr PrefKey Total_Bonus_Given{"Total_Bonus_Given", 0};

// Ads and consent.
inline constexpr PrefKey AdsFree{"AdsFree", 0};
inline constexpr PrefKey No_Ads{"No_Ads", 0};
inline constexpr PrefKey CurrentNo{"CurrentNo", 0};
inline constexpr PrefKey CurrentAd{"CurrentAd", 0};
inline constexpr PrefKey Ad132{"Ad132", 1};
inline constexpr PrefKey Ad133{"Ad133", 1};
inline constexpr PrefKey Ad31{"Ad31", 1};
inline constexpr PrefKey GDRPEnable{"GDRPEnable", 0};

// Setup choices of the main menu.
inline constexpr PrefKey Mode{"Mode", 0};
inline constexpr PrefKey Environment{"Environment", 0};
inline constexpr PrefKey DayTime{"DayTime", 0};
inline constexpr PrefKey Traffic{"Traffic", 0};

// Settings of the program (the settings panel's, see PlayerSettings.h).
inline constexpr PrefKey ShowFrameTimes{"ShowFrameTimes", 0};  // the frame-time display (F3)
inline constexpr PrefKey PauseOnFocusLoss{"PauseOnFocusLoss", 1};
inline constexpr PrefKey EffectsVolume{"EffectsVolume", 100};  // percent
inline constexpr PrefKey EffectsMuted{"EffectsMuted", 0};
inline constexpr PrefKey EngineVolume{"EngineVolume", 100};  // percent
inline constexpr PrefKey EngineMuted{"EngineMuted", 0};
inline constexpr PrefKey Fullscreen{"Fullscreen", 0};  // borderless, at the desktop's size
inline constexpr PrefKey Vsync{"Vsync", 1};            // adaptive where the driver has it
inline constexpr PrefKey FrameCap{"FrameCap", 0};      // frames a second; 0: no cap
inline constexpr PrefKey InterfaceScale{"InterfaceScale", 100};  // percent
inline constexpr std::string_view Culture = "Culture";  // a culture name; empty: the system's
// The window's place and size in windowed mode, kept when it moves or is resized.
inline constexpr PrefKey WindowX{"WindowX", 0};
inline constexpr PrefKey WindowY{"WindowY", 0};
inline constexpr PrefKey WindowWidth{"WindowWidth", 0};  // 0: never kept
inline constexpr PrefKey WindowHeight{"WindowHeight", 0};

// Reached only through the data manager's accessors.
inline constexpr PrefKey CurrentLevelNo{"CurrentLevelNo", 0};
inline constexpr PrefKey LoadNo{"LoadNo", 0};
inline constexpr PrefKey HighScore{"HighScore", 0};
inline constexpr PrefKey LevelsUnlocked{"LevelsUnlocked", 0};
inline constexpr PrefKey RateUs{"Rate Us", 0};
inline constexpr PrefKey EnemyDamage_Multiplier{"EnemyDamage_Multiplier", 0};
inline constexpr PrefKey Speed_Multiplier{"Speed_Multiplier", 0};
inline constexpr PrefKey Health_Multiplier{"Health_Multiplier", 0};
inline constexpr PrefKey Timer_Booster{"Timer_Booster", 0};
inline constexpr PrefKey Shield_Booster{"Shield_Booster", 0};
inline constexpr PrefKey Cars{"Cars", 0};

}  // namespace PrefKeys
