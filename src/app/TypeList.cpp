// The one list of every behaviour type that scene files can create.
#include "TypeList.h"

#include "anim/AnimationClip.h"
#include "anim/AnimationController.h"
#include "anim/AnimationPlayer.h"
#include "anim/AutoRotation.h"
#include "audio/AudioSource.h"
#include "bot/AutoDrive.h"
#include "core/ControllersManager.h"
#include "core/_DataManager.h"
#include "core/_GameManager.h"
#include "core/_GameplayManager.h"
#include "core/enableDisableScript.h"
#include "editor/Gizmo.h"
#include "farm/AICarMove.h"
#include "farm/ActivateFakeBundles.h"
#include "farm/BundleCollector.h"
#include "farm/BundleMakerMachine.h"
#include "farm/CameraSetting.h"
#include "farm/ControlSelection.h"
#include "farm/FieldSprayHandler.h"
#include "farm/GameplayScript.h"
#include "farm/GreenFieldCuttingHandler.h"
#include "farm/HarvestingHandler.h"
#include "farm/ParkUnderArm.h"
#include "farm/PloughingHandler.h"
#include "farm/StoneTrigger.h"
#include "farm/UnParentBundle.h"
#include "farm/VehicleCameraController.h"
#include "farm/audios.h"
#include "farm/car_rotation.h"
#include "farm/openGate.h"
#include "farm/tractorScript.h"
#include "farm/wheelRotaion.h"
#include "level/AutoplayRoute.h"
#include "level/FuelSystem.h"
#include "level/GameCompleteScript.h"
#include "level/GameFailScript.h"
#include "level/GamePlayScriptNew.h"
#include "level/Gameover_ViewPresenter.h"
#include "level/LevelClock.h"
#include "level/LevelComplete_ViewPresenter.h"
#include "level/LoadMain.h"
#include "level/MainUI_ViewPresenter.h"
#include "level/MissionStages.h"
#include "level/MissionsManager.h"
#include "level/ObjectivePanel_ViewPresenter.h"
#include "level/PauseDialogueHandler.h"
#include "level/PausePanel_ViewPresenter.h"
#include "level/RateUsPanel_ViewPresenter.h"
#include "level/RouteGuide.h"
#include "level/TargetDestinationScript.h"
#include "level/TouchCalls.h"
#include "level/gameplayController.h"
#include "map/MapMarker.h"
#include "map/MapShape.h"
#include "map/OnScreenMap.h"
#include "menus/BonusButton.h"
#include "menus/BonusPanel_ViewPresenter.h"
#include "menus/ButtonSlideAnimation.h"
#include "menus/ButtonsTweening.h"
#include "menus/CoinShower.h"
#include "menus/DailyBonus.h"
#include "menus/DailyBonusManager.h"
#include "menus/DialogCloser.h"
#include "menus/LevelSelectionHandler.h"
#include "menus/MainMenueHandler.h"
#include "menus/MenuBus_ViewPresenter.h"
#include "menus/MenuCars_ViewPresenter.h"
#include "menus/MenuTruck_ViewPresenter.h"
#include "menus/MyMenuScript.h"
#include "menus/PlayerSelection.h"
#include "menus/PlayerSelectionHandler.h"
#include "menus/SettingRow.h"
#include "menus/SettingsPanel.h"
#include "menus/VehicleSelection.h"
#include "menus/coinsManager.h"
#include "monetisation/AdsCounter.h"
#include "monetisation/AdsManager.h"
#include "monetisation/CallbackAds.h"
#include "monetisation/Datamanager.h"
#include "monetisation/GDRPPopupCallbacks.h"
#include "monetisation/RequestAdsController.h"
#include "monetisation/TakingScreenShots.h"
#include "nav/NavObstacle.h"
#include "nav/NavSurface.h"
#include "nav/NavigationAgent.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/GroundPlane.h"
#include "physics/HeightfieldCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "render/CameraView.h"
#include "render/MeshRenderer.h"
#include "scene/StartCalls.h"
#include "scene/TypeInfo.h"
#include "ui/BindingsPanel.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/ClearOfReserved.h"
#include "ui/Image.h"
#include "ui/ShownNotice.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"
#include "vehicle/PedalButtons.h"
#include "vehicle/TiltChoice.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"

namespace fw {

// Fills the shared registry with one add call for each type, passing the type alone as the
// template argument. It must run before a scene file naming these types is read. A new behaviour
// needs its header included above and one line here; the groups are only for the reader and do not
// follow the source folders.
void registerAllTypes() {
    // Bound by reference so that the calls below reach the shared registry; a copy would be filled
    // and then dropped on return.
    [[maybe_unused]] TypeRegistry& types = TypeRegistry::global();
    // The world on screen.
    types.add<MeshRenderer>();
    types.add<CameraView>();
    // The on-screen map.
    types.add<OnScreenMap>();
    types.add<MapMarker>();
    types.add<MapShape>();
    // Editor-only markers.
    types.add<Gizmo>();
    // The interface.
    types.add<Canvas>();
    types.add<UiRect>();
    types.add<ClearOfReserved>();  // laid out clear of the banner's strip
    types.add<Image>();
    types.add<TextLabel>();
    types.add<Button>();
    types.add<ShownNotice>();
    // Comes from scene/, not ui/, though it is listed with the interface.
    types.add<StartCalls>();  // calls by name at the first frame
    types.add<Slider>();
    types.add<BindingsPanel>();  // the controls screen
    // Animation and sound.
    types.add<AnimationClip>();
    types.add<AnimationController>();
    types.add<AnimationPlayer>();
    types.add<AutoRotation>();
    types.add<AudioSource>();
    // Navigation.
    types.add<NavSurface>();
    types.add<NavObstacle>();
    types.add<NavigationAgent>();
    // Physics and vehicles.
    types.add<BoxCollider>();
    // Each collider shape is a type of its own with its own line; no common collider type is
    // registered here.
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<GroundPlane>();
    types.add<HeightfieldCollider>();
    types.add<RigidBody>();
    types.add<VehicleController>();
    types.add<PedalButtons>();
    types.add<TiltChoice>();  // tilt steering offered only where a device can tilt
    // Not to be confused with VehicleCameraController, which comes from farm/ and is registered
    // with the driving types further down.
    types.add<VehicleCamera>();
    // Saved progress and game state.
    types.add<_DataManager>();
    // Leading underscores and capitals are part of these class names. _DataManager from core/ and
    // Datamanager from monetisation/, in the ads group, are two separate types, so neither line
    // can stand in for the other.
    types.add<_GameManager>();
    types.add<_GameplayManager>();
    types.add<ControllersManager>();
    types.add<enableDisableScript>();
    // Level play.
    types.add<GamePlayScriptNew>();
    types.add<LevelClock>();
    types.add<AutoplayRoute>();  // the autoplay bot's route through a level
    // Comes from bot/, while the route above it comes from level/; both are listed here by their
    // use in a level.
    types.add<AutoDrive>();      // the HUD's auto-drive: the bot drives for the player
    types.add<RouteGuide>();
    types.add<MissionStages>();
    types.add<GameCompleteScript>();
    types.add<GameFailScript>();
    types.add<PauseDialogueHandler>();
    types.add<LoadMain>();
    types.add<Gameover_ViewPresenter>();
    types.add<LevelComplete_ViewPresenter>();
    // The level's view presenters are listed here; those of the menus and of the bonus panel are
    // in the menu and daily bonus groups below.
    types.add<MainUI_ViewPresenter>();
    types.add<ObjectivePanel_ViewPresenter>();
    types.add<PausePanel_ViewPresenter>();
    types.add<RateUsPanel_ViewPresenter>();
    types.add<FuelSystem>();
    types.add<MissionsManager>();
    types.add<TargetDestinationScript>();  // the walker of a delivery
    types.add<TouchCalls>();
    // Names are case-sensitive, and three here are close: gameplayController, GamePlayScriptNew at
    // the head of this group, and GameplayScript under farm work. Each is a different class with a
    // header of its own.
    types.add<gameplayController>();  // the throttle slider
    // Farm work.
    types.add<PloughingHandler>();
    types.add<FieldSprayHandler>();
    types.add<GreenFieldCuttingHandler>();
    types.add<BundleMakerMachine>();
    types.add<HarvestingHandler>();
    types.add<ParkUnderArm>();    // the trailer held for unloading stands square under the arm
    types.add<GameplayScript>();  // a plainer harvester controller, in no shipped level
    types.add<BundleCollector>();
    types.add<ActivateFakeBundles>();
    types.add<UnParentBundle>();
    // Roads: gates, falling stones, traffic cars and things that turn.
    types.add<openGate>();
    types.add<StoneTrigger>();
    types.add<AICarMove>();
    // The spelling is that of the class and its header, so it can be changed only together with
    // them.
    types.add<wheelRotaion>();
    types.add<car_rotation>();
    // Menus.
    types.add<MainMenueHandler>();
    types.add<MyMenuScript>();
    types.add<LevelSelectionHandler>();
    // Separate from PlayerSelection, which is registered with the showroom below.
    types.add<PlayerSelectionHandler>();
    types.add<coinsManager>();
    types.add<ButtonsTweening>();
    types.add<ButtonSlideAnimation>();
    types.add<MenuBus_ViewPresenter>();
    types.add<MenuTruck_ViewPresenter>();
    types.add<MenuCars_ViewPresenter>();
    types.add<DialogCloser>();
    types.add<SettingRow>();
    types.add<SettingsPanel>();
    // The daily bonus and the showroom.
    types.add<DailyBonusManager>();
    // DailyBonus and DailyBonusManager are two classes with a header each, and both are
    // registered.
    types.add<DailyBonus>();
    types.add<BonusPanel_ViewPresenter>();
    types.add<BonusButton>();
    types.add<CoinShower>();
    types.add<PlayerSelection>();
    types.add<VehicleSelection>();
    // Driving and the camera.
    types.add<VehicleCameraController>();
    types.add<CameraSetting>();
    types.add<ControlSelection>();
    types.add<audios>();  // the boost and the pickups
    types.add<tractorScript>();
    // Ads.
    types.add<Datamanager>();
    // Spelled as its class and header are; the letters must match them exactly for this line to
    // compile.
    types.add<GDRPPopupCallbacks>();
    types.add<AdsCounter>();
    types.add<CallbackAds>();
    types.add<AdsManager>();
    types.add<RequestAdsController>();
    // Developer tools.
    types.add<TakingScreenShots>();
}

}  // namespace fw
