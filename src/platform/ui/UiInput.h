// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/input/Action.h"
#include "platform/render/Rect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

namespace tenacts {

/// Sends the player's pointer and focus keys to the on-screen controls. The front end (or a test)
/// owns one, reports the mouse or first touch in window pixels as it happens, and calls update()
/// once per frame after writing Input and before Engine::step. Clicks run their bound calls at once;
/// scene loads and destruction they ask for wait for the end of the next frame as usual.
class Canvas;
class Engine;
class ModalPanel;

class UiInput {
public:
    /// Window pixels; hit-testing and layout use it.
    void setWindowSize(Vec2 pixels) { window_ = pixels; }
    Vec2 windowSize() const { return window_; }

    /// The pointer went down at a window pixel (origin top-left): presses (and focuses) the topmost
    /// interactable control there, if nothing that blocks presses lies above it.
    void pointerDown(Vec2 pixel);
    /// The pointer moved while held: drags the pressed control (a slider follows).
    void pointerMove(Vec2 pixel);
    /// The pointer was released: a press released over the same control is a click.
    void pointerUp(Vec2 pixel);

    /// Once per frame: Up/Down/Left/Right move the focus to the nearest control that way (Left and
    /// Right step a focused slider instead; held keys repeat), Confirm clicks or flips the focused
    /// control, Back closes the topmost open panel. While a panel (ModalPanel) is open the focus
    /// stays inside the topmost one. Presses the menus used are consumed (Input::consumePresses).
    /// `unscaledSeconds` is the frame's real length (menus work while the game is paused).
    void update(float unscaledSeconds);

    /// The control that a press at this pixel would reach, or null.
    Selectable* hitTest(Vec2 pixel) const;
    /// The control with the keyboard and gamepad focus, or null.
    Selectable* focused() const { return focus_.get(); }
    /// Moves the focus (null clears it); a control that cannot take it is refused.
    void setFocus(Selectable* control);
    /// The control the pointer is holding down, or null.
    Selectable* pressed() const { return pressed_.get(); }

    /// Seconds a direction must be held before it repeats, and between repeats.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

private:
    struct Candidate {
        Selectable* control;
        Rect screen;
    };
    /// Interactable controls on navigable canvases with a rectangle, in drawing order; only those
    /// inside `within` when it is set.
    std::vector<Candidate> focusable(const ModalPanel* within) const;
    void navigate(Action direction, const ModalPanel* within);
    /// Whether the focused control can still take the focus.
    bool focusNavigable(const Selectable& control);
    /// The open panel drawn last (on top), or null; kept while nothing it depends on has changed.
    ModalPanel* topmostPanel();
    /// The same found by walking the screen.
    ModalPanel* findTopmostPanel() const;
    /// What the kept topmost panel was worked out from: the components, the shown panels and where they
    /// hang, the canvases' order and switches, the window.
    struct PanelKey {
        std::uint64_t components = 0;
        std::uint64_t shown = 0;
        std::uint64_t moved = 0;
        Vec2 window;
        bool operator==(const PanelKey&) const = default;
    };
    struct CanvasState {
        const Canvas* canvas;
        bool shown;
        int sortOrder;
        bool operator==(const CanvasState&) const = default;
    };
    /// Whether the canvases are as when the topmost panel was kept (and keeps them as they are now).
    bool canvasesKept(const Engine& engine);
    /// What the topmost panel and the focus check of a frame come from: nothing drawn changed (UiChanges:
    /// rectangles, canvases shown and ordered, controls usable), no component came or went, no panel was
    /// shown or hidden, neither the focused control nor a shown panel moved, the window kept its size.
    /// While it stands, a frame without input walks nothing.
    struct SteadyKey {
        std::uint64_t drawn = 0;
        std::uint64_t components = 0;
        std::uint64_t shown = 0;
        std::uint64_t panelsMoved = 0;
        const Selectable* focus = nullptr;
        std::uint64_t focusMoved = 0;
        Vec2 window;
        bool operator==(const SteadyKey&) const = default;
    };
    SteadyKey steadyKey() const;

    Vec2 window_{1280.0f, 720.0f};
    Ref<Selectable> focus_;
    Ref<Selectable> pressed_;
    UiChain focusChain_;
    std::optional<PanelKey> topKey_;
    Ref<ModalPanel> top_;
    std::vector<CanvasState> canvases_;
    std::optional<SteadyKey> steady_;
    Ref<ModalPanel> steadyTop_;
    std::optional<Action> repeating_;
    float heldFor_ = 0.0f;
    float nextRepeat_ = 0.0f;
};

}  // namespace tenacts
