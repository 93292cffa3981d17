// SPDX-License-Identifier: MIT
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <array>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiTree.h"

namespace tenacts {

namespace {

constexpr std::array<Action, 4> kDirections{Action::Up, Action::Down, Action::Left, Action::Right};

/// Window pixels point down, so Up is negative y.
Vec2 screenDirection(Action a) {
    switch (a) {
        case Action::Up:
            return {0.0f, -1.0f};
        case Action::Down:
            return {0.0f, 1.0f};
        case Action::Left:
            return {-1.0f, 0.0f};
        default:
            return {1.0f, 0.0f};
    }
}

bool hasArea(const Rect& r) {
    return r.size.x > 0.0f && r.size.y > 0.0f;
}

/// Can take the keyboard focus: usable, on a canvas that allows navigation, and taking up room.
bool navigable(const Selectable& control, Vec2 window) {
    if (!control.isInteractable()) return false;
    const auto frame = UiTree::frameOf(control.gameObject(), window);
    return frame && frame->canvas->navigation() && hasArea(frame->screen);
}

bool inside(const Selectable& control, const ModalPanel* panel) {
    if (!panel) return true;
    for (const Transform* t = &control.transform(); t; t = t->parent()) {
        if (t == &panel->transform()) return true;
    }
    return false;
}

}  // namespace

Selectable* UiInput::hitTest(Vec2 pixel) const {
    std::vector<GameObject*> hits;
    UiTree::walk(window_, [&](GameObject& object, const UiFrame& frame) {
        if (!frame.screen.contains(pixel)) return;
        for (const UiWidget* w : object.getComponents<UiWidget>()) {
            if (w->raycastTarget && w->isActiveAndEnabled()) {
                hits.push_back(&object);
                return;
            }
        }
    });
    // Topmost first. A hit goes to the nearest control on the object or above it; a control that
    // cannot be used lets the press through, a plain panel or picture stops it.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        Selectable* control = (*it)->getComponentInParent<Selectable>();
        if (!control) return nullptr;
        if (control->isInteractable()) return control;
    }
    return nullptr;
}

void UiInput::setFocus(Selectable* control) {
    if (control && !navigable(*control, window_)) return;
    if (Selectable* old = focus_.get()) old->setFocused(false);
    focus_ = control;
    if (control) control->setFocused(true);
}

void UiInput::pointerDown(Vec2 pixel) {
    if (Selectable* old = pressed_.get()) old->setPressed(false);
    pressed_ = nullptr;
    Selectable* target = hitTest(pixel);
    if (!target) return;
    pressed_ = target;
    target->setPressed(true);
    setFocus(target);
    if (const auto frame = UiTree::frameOf(target->gameObject(), window_)) target->pointerDown(*frame, pixel);
}

void UiInput::pointerMove(Vec2 pixel) {
    Selectable* target = pressed_.get();
    if (!target || !target->isInteractable()) return;
    if (const auto frame = UiTree::frameOf(target->gameObject(), window_)) target->pointerDrag(*frame, pixel);
}

void UiInput::pointerUp(Vec2 pixel) {
    Selectable* target = pressed_.get();
    pressed_ = nullptr;
    if (!target) return;
    target->setPressed(false);
    const bool inside = target->isInteractable() && hitTest(pixel) == target;
    target->pointerUp(inside);
}

UiInput::SteadyKey UiInput::steadyKey() const {
    const Engine* engine = Engine::currentOrNull();
    SteadyKey key{UiChanges::revision(),
                  engine ? engine->componentSetStamp() : 0,
                  ModalPanel::shownStamp(),
                  0,
                  focus_.get(),
                  0,
                  window_};
    for (const ModalPanel* p : ModalPanel::shown())
        key.panelsMoved = std::max(key.panelsMoved, p->transform().changeStamp());
    if (key.focus) key.focusMoved = key.focus->transform().changeStamp();
    return key;
}

void UiInput::update(float unscaledSeconds) {
    ModalPanel* top = nullptr;
    if (steady_ && *steady_ == steadyKey()) {
        top = steadyTop_.get();
    } else {
        top = topmostPanel();
        // Focus left on a control the panel now covers would be invisible and would press it blind.
        if (Selectable* f = focus_.get(); f && (!focusNavigable(*f) || !inside(*f, top))) setFocus(nullptr);
        steady_ = steadyKey();  // after the focus check, which may have dropped the focus
        steadyTop_ = top;
    }
    bool fresh = false;
    for (Action a : kDirections) {
        if (!Input::pressed(a)) continue;
        repeating_ = a;
        heldFor_ = 0.0f;
        nextRepeat_ = kRepeatDelay;
        navigate(a, top);
        fresh = true;
    }
    if (!fresh && repeating_) {
        if (Input::held(*repeating_)) {
            heldFor_ += unscaledSeconds;
            // One step per frame at most, so a long frame never jumps several controls at once.
            if (heldFor_ >= nextRepeat_) {
                navigate(*repeating_, top);
                nextRepeat_ += kRepeatInterval;
            }
        } else {
            repeating_.reset();
        }
    }
    if (Input::pressed(Action::Confirm)) {
        if (Selectable* f = focus_.get(); f && f->isInteractable()) {
            f->submit();
            Input::consumePresses();
        }
    }
    if (Input::pressed(Action::Back) && top) {
        top->Close();
        Input::consumePresses();
    }
}

bool UiInput::focusNavigable(const Selectable& control) {
    // As navigable(), through the focused control's kept way up: asked every frame.
    if (!control.isInteractable()) return false;
    const auto frame = UiTree::frameOf(control.gameObject(), window_, focusChain_);
    return frame && frame->canvas->navigation() && hasArea(frame->screen);
}

ModalPanel* UiInput::topmostPanel() {
    if (!ModalPanel::anyOpen()) return nullptr;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // Every change of a stamp is above all stamps before it, so the largest of the shown panels' moves
    // whenever any of them (or an ancestor) moves or hangs somewhere else.
    PanelKey key{engine->componentSetStamp(), ModalPanel::shownStamp(), 0, window_};
    for (const ModalPanel* p : ModalPanel::shown())
        key.moved = std::max(key.moved, p->transform().changeStamp());
    const bool canvasesSame = canvasesKept(*engine);
    if (canvasesSame && topKey_ == key) return top_.get();
    top_ = findTopmostPanel();
    topKey_ = key;
    return top_.get();
}

bool UiInput::canvasesKept(const Engine& engine) {
    const std::vector<Canvas*>& all = engine.everyOf<Canvas>();
    bool same = all.size() == canvases_.size();
    if (!same) canvases_.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const CanvasState now{all[i], Engine::listed(*all[i]) && all[i]->isActiveAndEnabled(),
                              all[i]->sortOrder()};
        if (canvases_[i] == now) continue;
        canvases_[i] = now;
        same = false;
    }
    return same;
}

ModalPanel* UiInput::findTopmostPanel() const {
    ModalPanel* top = nullptr;
    UiTree::walk(window_, [&](GameObject& object, const UiFrame&) {
        for (ModalPanel* p : object.getComponents<ModalPanel>()) {
            if (p->isActiveAndEnabled()) top = p;
        }
    });
    return top;
}

std::vector<UiInput::Candidate> UiInput::focusable(const ModalPanel* within) const {
    std::vector<Candidate> found;
    UiTree::walk(window_, [&](GameObject& object, const UiFrame& frame) {
        if (!frame.canvas->navigation() || !hasArea(frame.screen)) return;
        for (Selectable* s : object.getComponents<Selectable>()) {
            if (s->isInteractable() && inside(*s, within)) found.push_back({s, frame.screen});
        }
    });
    return found;
}

void UiInput::navigate(Action direction, const ModalPanel* within) {
    const std::vector<Candidate> all = focusable(within);
    if (all.empty()) return;
    Selectable* current = focus_.get();
    const Candidate* from = nullptr;
    for (const Candidate& c : all) {
        if (c.control == current) from = &c;
    }
    if (!from) {
        // Nothing focused yet: the first press lands on the first control in reading order.
        const Candidate* first = &all.front();
        for (const Candidate& c : all) {
            const Vec2 a = c.screen.center();
            const Vec2 b = first->screen.center();
            if (a.y < b.y || (a.y == b.y && a.x < b.x)) first = &c;
        }
        setFocus(first->control);
        return;
    }
    if (direction == Action::Left || direction == Action::Right) {
        if (current->adjust(direction == Action::Left ? -1 : 1)) return;
    }
    // Nearest and best aligned wins: distance along the direction over the squared distance.
    const Vec2 d = screenDirection(direction);
    const Vec2 origin = from->screen.center();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : all) {
        if (c.control == current) continue;
        const Vec2 v = c.screen.center() - origin;
        const float along = v.dot(d);
        if (along <= 0.0f) continue;
        const float score = along / v.lengthSquared();
        if (score > bestScore) {
            bestScore = score;
            best = c.control;
        }
    }
    if (best) setFocus(best);
}

}  // namespace tenacts
