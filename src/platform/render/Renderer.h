// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/engine/ChangeFeed.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/render/CommandWriter.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/render/Tintable.h"

namespace tenacts {

/// The base of everything drawn in the world. Its enabled switch is its visibility: a disabled
/// renderer, or one on a hidden object, is left out of the frame (its object keeps working).
class Renderer : public Component, public Tintable {
public:
    Renderer();
    ~Renderer() override;

    /// Drawn above renderers of a lower order; within one order, farther (larger z) ones first, then
    /// in creation order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { update(sortingOrder_, order); }

    /// Shown this frame: enabled, and its object active with every ancestor.
    bool isVisible() const { return isActiveAndEnabled(); }

    /// Writes this frame's commands (world space) to `out`; called by DrawListBuilder for visible
    /// renderers only, after the late update. Must not change the scene.
    virtual void emit(CommandWriter& out) const = 0;

    /// The object's world z (its depth for sorting).
    float worldZ() const;

    /// World units: a box that holds every pixel this frame's commands may cover, outlines included,
    /// or none when they may reach anywhere on screen (such renderers are always drawn). The draw list
    /// leaves out a renderer whose box is outside the camera's view. Called on visible renderers only.
    virtual std::optional<Rect> worldBounds() const { return std::nullopt; }

    /// Readers (draw lists) told of every renderer whose look, order or visibility may have changed: a
    /// drawn field set to a new value, enabled or disabled, its object shown or hidden (or an ancestor),
    /// made or destroyed. Moves come from Transform::feed(). Nothing is kept with no reader open.
    static ChangeFeed<Renderer>& feed();
    /// Made in this order (one count for all renderers): it settles the drawing order of equals.
    std::uint64_t creation() const { return creation_; }
    /// A reader's own number for this renderer (a slot in its tables), kept here so that it needs no
    /// search to find it; kNoSlot until the reader gives one.
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    std::uint32_t readerSlot(int reader) const { return slots_[static_cast<std::size_t>(reader)]; }
    void setReaderSlot(int reader, std::uint32_t slot) { slots_[static_cast<std::size_t>(reader)] = slot; }
    /// Called with each reader's slot as a renderer that has one is destroyed (a reader drops it there).
    static void setGoneSink(int reader, std::vector<std::uint32_t>* sink);

    void onEnable() override { lookChanged(); }
    void onDisable() override { lookChanged(); }

protected:
    /// Tells the feed's readers that what this renderer draws may have changed.
    void lookChanged() { feed().mark(*this, feed().readers()); }
    /// Sets a drawn field; a value equal bit for bit to the old one is no change.
    template <class V>
    void update(V& field, const V& value) {
        if (sameValue(field, value)) return;
        field = value;
        lookChanged();
    }

    /// World units: the box of local points within `halfSize` (object units, either sign) of
    /// `placement`'s origin, grown by `margin` on every side.
    static Rect boundsAround(const Placement& placement, Vec2 halfSize, float margin);
    /// The object's transform as a placement whose origin is the local point `offset` (object units).
    Placement worldPlacement(Vec2 offset = {}) const;
    /// The transform's changeStamp, read again only when some transform took a new stamp since.
    std::uint64_t chainStamp() const;
    /// The next world command from this renderer, at `placement` (see CommandWriter::add).
    DrawCommand& command(CommandWriter& out, const Placement& placement) const {
        return out.add(DrawSpace::World, placement, this);
    }

private:
    template <class V>
    static bool sameValue(const V& a, const V& b) {
        if constexpr (std::is_trivially_copyable_v<V>) {
            return std::memcmp(&a, &b, sizeof(V)) == 0;
        } else {
            return a == b;
        }
    }

    friend class ChangeFeed<Renderer>;
    int sortingOrder_ = 0;
    std::uint64_t creation_;
    ChangeMarks changeMarks_;
    std::array<std::uint32_t, kChangeReaders> slots_;

    /// Works out placement_ (from `offset`) and z_ in one walk up the parents, resumed from walk_ where
    /// the levels it holds are as they were.
    void place(Vec2 offset) const;

    // The last placement and depth worked out, kept while the transform's change stamp stays the same:
    // most of a level never moves, and the walk up the parents is most of a frame's drawing.
    mutable std::uint64_t stampSeen_ = 0;  // Transform::latestStamp() when chainStamp_ was read
    mutable std::uint64_t chainStamp_ = 0;
    mutable std::uint64_t placementStamp_ = 0;
    mutable Vec2 placementOffset_;
    mutable Placement placement_;
    mutable float z_ = 0.0f;
    mutable bool placementKept_ = false;
    mutable bool stampKept_ = false;

    /// The walk's points part way up: the three placement points and the position after the first
    /// `levels` levels, exactly as the walk had them. A moving piece usually changes high in its chain
    /// (the character's body moves, its parts keep their poses under it), so the levels below need not be
    /// walked again while their own stamps hold.
    struct KeptWalk {
        std::uint64_t at = 0;             // Transform::latestStamp() when kept
        const Transform* next = nullptr;  // the transform of the first level not walked (null: the root)
        Vec2 offset;
        Transform::Points4 points;
        int levels = 0;  // 0: nothing kept
    };
    mutable KeptWalk walk_;
};

}  // namespace tenacts
