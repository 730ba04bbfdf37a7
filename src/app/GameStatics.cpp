/*
 * Saves and restores the game's static variables as one set. current() copies what they hold into
 * a snapshot, and install() assigns a snapshot back. Both go through one tuple of references, so a
 * static added there is saved and restored alike.
 */
#include "GameStatics.h"

#include <tuple>
#include <type_traits>

#include "core/ControllersManager.h"
#include "core/_DataManager.h"
#include "core/_GameManager.h"
#include "core/_GameplayManager.h"
#include "farm/BundleCollector.h"
#include "farm/GameplayScript.h"
#include "farm/VehicleCameraController.h"
#include "level/FuelSystem.h"
#include "level/GameCompleteScript.h"
#include "level/GamePlayScriptNew.h"
#include "level/MissionsManager.h"
#include "level/TargetDestinationScript.h"
#include "level/gameplayController.h"
#include "menus/DailyBonusManager.h"
#include "monetisation/AdsCounter.h"

namespace fw {
namespace {

// Every static of the game that a run changes.
auto statics() {
    // std::tie yields references, so assigning to the returned tuple writes the statics
    // themselves.
    return std::tie(
        AdsCounter::instance, GamePlayScriptNew::instance, TargetDestinationScript::instance,
        gameplayController::instance, FuelSystem::instance, MissionsManager::instance,
        DailyBonusManager::Instance, VehicleCameraController::instance, GameplayScript::instance,
        _GameplayManager::Instance, _GameManager::Instance, ControllersManager::Instance,
        _DataManager::Instance, GamePlayScriptNew::isBus2Unlocked,
        GamePlayScriptNew::isBus3Unlocked, GamePlayScriptNew::isBus4Unlocked,
        GameCompleteScript::isBus2Unlocked, GameCompleteScript::isBus3Unlocked,
        GameCompleteScript::isBus4Unlocked, BundleCollector::Collecting);
}

template <class Tied>
struct ValuesOf;
// Strips the references, e.g. tuple<A*&, bool&> becomes tuple<A*, bool>; with them kept, a
// snapshot would follow the statics instead of holding their earlier values.
template <class... T>
struct ValuesOf<std::tuple<T&...>> {
    using type = std::tuple<std::remove_cvref_t<T>...>;
};

}  // namespace

struct GameStatics::Values {
    ValuesOf<decltype(statics())>::type held{};
};

GameStatics GameStatics::current() {
    GameStatics s;
    auto values = std::make_shared<Values>();
    values->held = statics();
    s.values_ = std::move(values);
    return s;
}

void GameStatics::install() const {
    // Without a snapshot, every listed static is reset to its value-initialised state, such as
    // null for a raw pointer.
    statics() = values_ ? values_->held : Values{}.held;
}

}  // namespace fw
