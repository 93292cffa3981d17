// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentLink.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/render/Animator.h"

namespace tenacts {

class AbilityBase;
class CharacterHealth;
class CharacterMotor;
class GripAbility;
class HorizontalMovementAbility;
class PlayerInput;
class WallClingAbility;

/// What the character is doing, decided once per frame after it moved.
enum class MovementState { Idle, Walking, Crouching, Jumping, Falling, WallClinging, Gripping };

enum class FacingSide { Left, Right };

/// The player's character: it reads its PlayerInput, hands it to every ability on its object, runs
/// the kit's abilities and its motor once per frame, then settles its movement state, its facing and
/// its animator booleans. Disabling it stops the abilities (their own per-frame steps keep running).
///
/// Take-overs. Whatever takes the character over (a launcher disabling the character or its motor, an
/// ability holding it in place) hands it back fresh: when the character or its motor is enabled again,
/// and when an ability that held it calls resumeControl(), pending jump presses are dropped (the press
/// that fired a launcher does not also jump on the next frame) and the collision state, the movement
/// state and the animator booleans are recomputed at once from where the character is now, so that the
/// first frame after reads the present, not the moment the take-over began. Speed is left alone: the
/// launcher sets it.
///
/// Order. Components update in their order on the object: the kit's components come first, so that
/// the game's abilities after them read this frame's collision state and animator values.
class PlatformerCharacter : public Component {
public:
    /// Raised each time the character's health reports its death (no arguments).
    static inline Event<> diedEvent;
    /// Raised each time the character is placed at a spawn point with full health: at the level's start
    /// and at the last checkpoint after every death.
    static inline Event<> revivedEvent;

    /// Authored: the visual that is turned to face the way the character goes.
    Ref<GameObject> characterModel;
    /// Authored: turn the model when the facing side changes (off: the model keeps its rotation).
    bool rotateModelOnDirectionChange = true;
    /// Authored: the model's local Euler rotation (degrees) when facing right / left.
    Vec3 modelRotationRight{0.0f, 0.0f, 0.0f};
    Vec3 modelRotationLeft{0.0f, 180.0f, 0.0f};
    /// Authored: the side faced on the first frame and after a respawn without a preference.
    FacingSide initialFacing = FacingSide::Right;
    /// Authored, optional: the input to read; null means the PlayerInput on this object.
    Ref<PlayerInput> input;
    /// Authored, optional: the animator that holds the named booleans; null means the Animator on the
    /// model (or its children), then on this object; when there is none the character adds one here.
    Ref<Animator> characterAnimator;

    bool isFacingRight() const { return facing_ == FacingSide::Right; }
    FacingSide facing() const { return facing_; }
    /// Turns the character (and, when the switch is on, its model) to a side. Any time.
    void face(FacingSide side);
    void faceLeft() { face(FacingSide::Left); }
    void faceRight() { face(FacingSide::Right); }
    void flip() { face(isFacingRight() ? FacingSide::Left : FacingSide::Right); }
    /// Sets the model's rotation for a side now, whatever the switch says.
    void turnModelToward(FacingSide side);

    MovementState movementState() const { return movementState_; }
    /// For abilities that take the character out of its current state at once (a forced detach).
    void setMovementState(MovementState state) { movementState_ = state; }
    bool isDead() const { return dead_; }

    /// The character's animator (never null once the character exists). The kit keeps its booleans
    /// "Grounded", "Alive", "Idle", "Walking", "Crouching", "Jumping", "Falling", "WallClinging" and
    /// "Gripping" up to date every frame; other names (such as "RotatingGrip") are the game's to write.
    Animator* animator() const;
    /// Shorthands for animator()->getBool / setBool; unknown names read false.
    bool animatorBool(std::string_view name) const;
    void setAnimatorBool(std::string_view name, bool value);

    /// The input this character reads (null when there is none).
    PlayerInput* linkedInput() const;
    CharacterMotor* motor() const;
    CharacterHealth* health() const;

    /// Ends a take-over (see above): drops pending jump presses and refreshes the contacts, the movement
    /// state and the animator booleans. Called by the kit when the character or its motor is enabled
    /// again; abilities that held the character without disabling it call it when they let go.
    void resumeControl();

    /// Called by the health when it reaches 0: stops the character and raises diedEvent once.
    void die();
    /// Puts the character with its feet at `feet` (world units), alive, still, facing `side`, and resets
    /// its abilities and health. The level manager raises revivedEvent after it.
    void respawnAt(Vec3 feet, FacingSide side);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void runFrame();
    void settleState();
    void refreshAnimator();
    const std::vector<AbilityBase*>& abilities() const;

    // The kit's booleans, in the order of kKitBools, resolved once per animator.
    static constexpr std::size_t kKitBoolCount = 9;
    std::array<Animator::BoolId, kKitBoolCount> kitBools_{};
    Ref<Animator> kitBoolsOf_;

    // Links to the character's own components, looked up again only when its components change.
    ComponentLink<PlayerInput> ownInput_;
    ComponentLink<CharacterMotor> motor_;
    ComponentLink<CharacterHealth> health_;
    ComponentLink<GripAbility> grip_;
    ComponentLink<WallClingAbility> cling_;
    ComponentLink<HorizontalMovementAbility> walk_;
    ComponentListLink<AbilityBase> abilities_;

    FacingSide facing_ = FacingSide::Right;
    MovementState movementState_ = MovementState::Idle;
    bool dead_ = false;
    bool started_ = false;
    mutable Ref<Animator> animator_;
};

}  // namespace tenacts
