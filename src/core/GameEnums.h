#pragma once
// The game's enumerations, 32-bit integers numbered as listed.

#include <cstdint>

enum class eGameState : int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    Gameplay = 2,
    GamePause = 3,
    LevelPassed = 4,
    LevelFailed = 5,
    GameOver = 6,
};

enum class eLevelSelect : int32_t {
    Level_1 = 0,
    Level_2,
    Level_3,
    Level_4,
    Level_5,
    Level_6,
    Level_7,
    Level_8,
    Level_9,
    Level_10,
};

enum class eControllerType : int32_t { Fighter_Plane = 0, Helicopter = 1 };

// Declared with the others; nothing in the game uses these yet.
enum class eAmbience : int32_t { Day, Night };
enum class eEnvironments : int32_t { Water_Only, Military_Base, Sea_Port };
enum class eEnemyTypes : int32_t { Helicopter, Fighter_Jet, Human, Tank, Ship, Anti_Aircraft_Gun };
enum class eMenuSounds : int32_t { Main_Menu, Selection_Scene };
enum class eGameplaySounds : int32_t { Level_Failed, Level_Passed };
enum class eOtherSounds : int32_t { Button, Panel_Swipe };
enum class eSfx : int32_t {
    sfx_Target_Engaging,
    sfx_Target_Destroyed,
    sfx_Visual_On_The_Target,
    sfx_I_Am_Hit,
    sfx_All_Clear,
    sfx_hit_alarm,
};

// Something that can be paused and resumed; no class implements it yet.
class IPausable {
  public:
    virtual ~IPausable() = default;
    virtual void OnGamePause() = 0;
    virtual void OnGameResume() = 0;
};
