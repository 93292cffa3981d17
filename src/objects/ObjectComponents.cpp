// SPDX-License-Identifier: MIT
#include "objects/ObjectComponents.h"

#include "objects/ActiveOnNear.h"
#include "objects/ArrowShooterScript.h"
#include "objects/CharacterKeys_DoorsSystem.h"
#include "objects/DestroyOnCollision.h"
#include "objects/FallingBricks.h"
#include "objects/FallingSpikes.h"
#include "objects/GlassScript.h"
#include "objects/GunScript.h"
#include "objects/IceScript.h"
#include "objects/KeyLine.h"
#include "objects/KeyScript.h"
#include "objects/LightDoorScript.h"
#include "objects/MapDoorScript.h"
#include "objects/MovingBoxAssist.h"
#include "objects/MovingObject.h"
#include "objects/MovingObjectsShooter.h"
#include "objects/MovingTexture.h"
#include "objects/ShootingObjects.h"
#include "objects/SlideOnMovingPlatform.h"
#include "objects/TntScript.h"
#include "objects/TrampolineScript.h"
#include "objects/TransparentPlatform.h"
#include "objects/WinArea.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "progress/LevelValues.h"

namespace tenacts {

// Only what a level author sets is registered: run-time state such as HasKey or KeyTaken starts fresh in
// every scene and every copy.
void registerObjectComponents(ComponentRegistry& registry) {
    // The two texts repeat the enumerators' own spelling, capital C in one and small t in the
    // other.
    registry.addEnum<CollidingType>(
        {{"Collision", CollidingType::Collision}, {"trigger", CollidingType::trigger}});

    // Each text is a name of its own, separate from the member pointer beside it: renaming a C++
    // member leaves the registered name as it was, and changing the text changes the name that
    // authored data has to use. This holds for all the registrations below.
    registry.add<GlassScript>("GlassScript")
        .field("Collider", &GlassScript::Collider)
        .field("Render", &GlassScript::Render)
        .field("Particles", &GlassScript::Particles)
        .field("CantRevive", &GlassScript::CantRevive)
        .operation("HitGlass", &GlassScript::HitGlass);
    registry.add<IceScript>("IceScript")
        .field("_MeltingSpeed", &IceScript::_MeltingSpeed)
        .field("Render", &IceScript::Render)
        .field("ScalePivote", &IceScript::ScalePivote)
        .field("Coll", &IceScript::Coll)
        .operation("ResetScale", &IceScript::ResetScale);
    // The fuse burns only if Sparkle and every entry of WayPoints are set; a missing LR,
    // ExplosionEffect or ls just skips its own part. Speed has to be above zero for the spark to
    // travel: at 5 units per second a stretch of 10 units takes about 2 s, while at 0 the spark
    // never comes within reach of a distant point and the explosion never follows.
    registry.add<TntScript>("TntScript")
        .field("WayPoints", &TntScript::WayPoints)
        .field("Sparkle", &TntScript::Sparkle)
        .field("Speed", &TntScript::Speed)
        .field("LR", &TntScript::LR)
        .field("ExplosionEvent", &TntScript::ExplosionEvent)
        .field("ls", &TntScript::ls)
        .field("ExplosionEffect", &TntScript::ExplosionEffect);
    registry.add<DestroyOnCollision>("DestroyOnCollision")
        .field("Type", &DestroyOnCollision::Type)
        .field("DestructionEffect", &DestroyOnCollision::DestructionEffect)
        .field("Triggers", &DestroyOnCollision::Triggers);

    registry.add<CharacterKeys_DoorsSystem>("CharacterKeys_DoorsSystem")
        .field("KeyVisual", &CharacterKeys_DoorsSystem::KeyVisual)
        .field("RedKeyTime", &CharacterKeys_DoorsSystem::RedKeyTime)
        .field("YellowKey", &CharacterKeys_DoorsSystem::YellowKey)
        .field("RedKey", &CharacterKeys_DoorsSystem::RedKey);
    // Neither operation looks at isRed or at the present state, so calling one twice in a row
    // leaves the key as a single call does.
    registry.add<KeyScript>("KeyScript")
        .field("KeyVisual", &KeyScript::KeyVisual)
        .field("isRed", &KeyScript::isRed)
        .operation("TakeKey", &KeyScript::TakeKey)
        .operation("KeyReset", &KeyScript::KeyReset);
    // Hash has to differ from door to door. Two doors that both carry "A1" share the entry
    // "KeyA1", so opening one keeps both away from their next start on. Open writes that entry and
    // nothing else; Key is read in onStart.
    registry.add<MapDoorScript>("MapDoorScript")
        .field("Key", &MapDoorScript::Key)
        .field("Hash", &MapDoorScript::Hash)
        .operation("Open", &MapDoorScript::Open);
    registry.add<TrampolineScript>("TrampolineScript")
        .field("JumpAnim", &TrampolineScript::JumpAnim)
        .field("JumpForce", &TrampolineScript::JumpForce)
        .field("JumpDelay", &TrampolineScript::JumpDelay)
        .field("FixeForce", &TrampolineScript::FixeForce);
    registry.add<GunScript>("GunScript")
        .field("Canon", &GunScript::Canon)
        .field("CannonPos", &GunScript::CannonPos)
        .field("RtoationSpeed", &GunScript::RtoationSpeed);
    // SM, Moving and isMoving are public too but are left out, since the trigger callbacks write
    // them while the box rides a belt.
    registry.add<SlideOnMovingPlatform>("SlideOnMovingPlatform")
        .field("MovingSpeed", &SlideOnMovingPlatform::MovingSpeed);
    // There is nothing to author here: the box and its conveyor rider are found from the collider
    // that touches the trigger.
    registry.add<MovingBoxAssist>("MovingBoxAssist");

    // Points has to be complete before onStart, which sizes the line from it once; onUpdate then
    // writes one position per entry without resizing. The order of entries is the order along the
    // line, and an empty entry is skipped without moving the later ones to lower indices.
    registry.add<KeyLine>("KeyLine").field("Points", &KeyLine::Points).field("LR", &KeyLine::LR);

    // These two values count for an object that flies without having been fired.
    // MovingObject::fire overwrites both on the copy it makes, so a shooter's own speed and
    // lifetime win over those of the template.
    registry.add<MovingObject>("MovingObject")
        .field("Speed", &MovingObject::Speed)
        .field("Delay", &MovingObject::Delay);
    // StarsNumber starts at 0, and a burst then fires nothing and only waits out Delay, so a
    // working shooter needs it set. Shoot is useful mainly with AskToShoot on; with it off,
    // onUpdate starts the next burst by itself, and a call during a burst is ignored.
    registry.add<MovingObjectsShooter>("MovingObjectsShooter")
        .field("Stars", &MovingObjectsShooter::Stars)
        .field("StarsNumber", &MovingObjectsShooter::StarsNumber)
        .field("BetweenDelay", &MovingObjectsShooter::BetweenDelay)
        .field("Delay", &MovingObjectsShooter::Delay)
        .field("StarsLife", &MovingObjectsShooter::StarsLife)
        .field("StarsSpeed", &MovingObjectsShooter::StarsSpeed)
        .field("AskToShoot", &MovingObjectsShooter::AskToShoot)
        .operation("Shoot", &MovingObjectsShooter::Shoot);
    registry.add<ArrowShooterScript>("ArrowShooterScript")
        .field("Mask", &ArrowShooterScript::Mask)
        .field("ShootDelay", &ArrowShooterScript::ShootDelay)
        .field("_ShootingDistance", &ArrowShooterScript::_ShootingDistance)
        .field("MovementSmooth", &ArrowShooterScript::MovementSmooth)
        .field("MOS", &ArrowShooterScript::MOS)
        .operation("KillPlayer", &ArrowShooterScript::KillPlayer);
    // Speed, ShootLife and Delay all start at 0. With ShootLife at 0 a projectile is removed on
    // its first update, before it moves, because its timer of 0 already reaches the lifetime. A
    // volley spends a frame on each entry of Directions, then 0.5 s hidden, then Delay: four
    // entries and a Delay of 1 make 1.5 s plus four frames.
    registry.add<ShootingObjects>("ShootingObjects")
        .field("Speed", &ShootingObjects::Speed)
        .field("ShootLife", &ShootingObjects::ShootLife)
        .field("Delay", &ShootingObjects::Delay)
        .field("ObjectToShoot", &ShootingObjects::ObjectToShoot)
        .field("Directions", &ShootingObjects::Directions)
        .field("RenderObjects", &ShootingObjects::RenderObjects)
        .field("CubeAnim", &ShootingObjects::CubeAnim);
    // No fields are needed, because the door reaches the light system through LightUpSystem::init
    // and keeps looking each frame until it is there.
    registry.add<LightDoorScript>("LightDoorScript");

    // MaxTime alone goes through requiredField here; ResetTime, the other time, is an ordinary
    // field.
    registry.add<FallingBricks>("FallingBricks")
        .field("Collider", &FallingBricks::Collider)
        .field("BrickAnim", &FallingBricks::BrickAnim)
        .requiredField("MaxTime", &FallingBricks::MaxTime)
        .field("ResetTime", &FallingBricks::ResetTime)
        .field("Renderer", &FallingBricks::Renderer)
        .operation("Fall", &FallingBricks::Fall)
        .operation("ResetBricks", &FallingBricks::ResetBricks);
    // Speed and Delay are the required pair, and BeforShootingDelay is a separate, ordinary field.
    // Colider is spelled with one l, unlike the Collider field of FallingBricks, so the two names
    // are not interchangeable.
    registry.add<FallingSpikes>("FallingSpikes")
        .field("Render", &FallingSpikes::Render)
        .field("Spike", &FallingSpikes::Spike)
        .field("SpikeDirection", &FallingSpikes::SpikeDirection)
        .requiredField("Speed", &FallingSpikes::Speed)
        .requiredField("Delay", &FallingSpikes::Delay)
        .field("Colider", &FallingSpikes::Colider)
        .field("BeforShootingDelay", &FallingSpikes::BeforShootingDelay)
        .field("DamageObject", &FallingSpikes::DamageObject)
        .operation("Shoot", &FallingSpikes::Shoot);

    // Render and Rend are two distinct fields with their own members, so neither text can stand in
    // for the other.
    registry.add<ActiveOnNear>("ActiveOnNear")
        .field("Render", &ActiveOnNear::Render)
        .field("MoreRendersRender", &ActiveOnNear::MoreRendersRender)
        .field("Anim", &ActiveOnNear::Anim)
        .field("txt", &ActiveOnNear::txt)
        .field("Rend", &ActiveOnNear::Rend)
        .field("Delay", &ActiveOnNear::Delay)
        .field("StartActive", &ActiveOnNear::StartActive)
        .field("CantActive", &ActiveOnNear::CantActive);
    registry.add<TransparentPlatform>("TransparentPlatform")
        .field("Render", &TransparentPlatform::Render)
        .field("DesparingStartDistance", &TransparentPlatform::DesparingStartDistance)
        .field("MaxDist", &TransparentPlatform::MaxDist)
        .field("DesparingEndtDistance", &TransparentPlatform::DesparingEndtDistance);
    // Speed has an effect only on an object that also carries a MeshRenderer, which onStart looks
    // up once; without it the offset still grows but nothing is drawn with it.
    registry.add<MovingTexture>("MovingTexture").field("Speed", &MovingTexture::Speed);
    registry.add<WinArea>("WinArea").field("WindDirection", &WinArea::WindDirection);
}

}  // namespace tenacts
