// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/render/TransformIndex.h"
#include "platform/render/WorldGrid.h"
#include "platform/ui/UiTree.h"

namespace tenacts {

class Camera;
class Engine;
class Renderer;
class Transform;

/// Gathers one frame into a DrawList: every visible renderer that may reach the camera's view (world,
/// by sorting order, then farther z first, then creation), the guides when asked, every widget of every
/// enabled canvas (canvas sort order, then hierarchy order) and the main camera's view. Call it from the
/// engine's drawing moment (Engine::setRenderer) or after Engine::step, with the window size in pixels; it
/// only reads the scene, except that it tells the main camera the window size so its bounds use the window's
/// aspect.
///
/// The UI part keeps last frame's commands as they are while nothing drawn on a canvas changed (UiChanges),
/// no transform it laid out moved, no component came or went and the window kept its size; otherwise it
/// walks every canvas again.
///
/// The world part is told what changed (Transform::feed, Renderer::feed) rather than looking at every
/// renderer: it keeps each renderer's box, order and depth, still renderers in a grid of world cells, and
/// the last frame's commands, rewriting only those of renderers that changed. At most kChangeReaders
/// builders live at once.
///
/// While neither part nor the view has anything new (a menu standing still, a paused level), the whole list
/// is left as it was, view included, and only its hooks are cleared.
class DrawListBuilder {
public:
    DrawListBuilder();
    ~DrawListBuilder();
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    /// Refills `out` (its hooks are cleared: the front end sets the fade and banner afterwards). Given the
    /// same list every frame, the world commands of last frame are kept where nothing changed (do not edit
    /// them) and the UI commands are written over last frame's, keeping their buffers: a steady frame
    /// allocates nothing.
    void build(DrawList& out, Vec2 windowPixels, bool withGuides = false);
    /// The same into a new list.
    DrawList build(Vec2 windowPixels, bool withGuides = false);

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    /// Where a known renderer is looked for when the view is gathered.
    enum class Where : std::uint8_t {
        Out,      // not visible
        Grid,     // still, in the cells its box covers
        Roaming,  // moved lately, or with no box: checked directly every frame
    };

    /// What is kept about one renderer of the engine.
    struct Slot {
        Renderer* renderer = nullptr;  // null: a free slot
        const Transform* transform = nullptr;
        std::uint32_t nextOnTransform = kNone;  // the next slot of a renderer on the same transform
        Rect box;
        bool boxed = false;  // false: may reach anywhere (always drawn)
        bool visible = false;
        bool dirty = false;  // waits in dirty_
        bool moved = false;  // its transform changed since it was last refreshed
        bool stale = true;   // its commands must be written again
        bool drawn = false;  // its commands are in the list, from `first` on
        Where where = Where::Out;
        int order = 0;
        float z = 0.0f;
        std::uint64_t creation = 0;
        std::uint32_t roamingAt = 0;
        std::uint32_t stillFrames = 0;
        bool unfit = false;          // the grid would not take its box (too large or too far out)
        std::uint64_t queried = 0;   // the grid query that last found it
        std::uint64_t gathered = 0;  // the frame that last found it in view
        std::uint32_t first = 0;     // its commands in the world list, while drawn
        std::uint32_t count = 0;
    };

    /// Everything last frame's list was made from is as it was: the camera and its view, the window, no
    /// guides either time, and neither the world nor the UI side has anything new.
    bool standing(const DrawList& out, const Camera* camera, Vec2 windowPixels, bool withGuides) const;
    void buildWorld(DrawList& out, const std::optional<Rect>& shown);
    /// Nothing the world commands come from changed since they were written into `out`, for the same view:
    /// they stand.
    bool quiet(const DrawList& out, const std::optional<Rect>& shown) const;
    /// The world side of quiet(), the view left out.
    bool worldStands(const DrawList& out) const;
    void buildGuides(DrawList& out);
    void buildUi(DrawList& out);
    /// Nothing drawn on a canvas, laid out or in the component set changed, nor the window.
    bool uiStands(const DrawList& out, const Engine& engine) const;

    /// Forgets every renderer and learns the engine's again (first build, or another engine).
    void restart(Engine& engine);
    /// Takes in what the feeds and the destroyed renderers tell, and brings every touched slot up to date.
    void takeChanges(Engine& engine);
    std::uint32_t slotOf(Renderer& r);
    void reserve(std::size_t renderers);
    void touch(std::uint32_t s);
    void refresh(std::uint32_t s);
    void release(std::uint32_t s);
    /// Puts a slot in the grid, in roaming_, or in neither.
    void place(std::uint32_t s, Where where);
    /// Moves roaming renderers that kept still long enough into the grid; notes whether any still counts.
    void settle();
    /// Finds this frame's renderers in view (the grid's, kept while the view and the grid stay the same,
    /// and the roaming ones); true when they are last frame's, found the same way.
    bool gather(const std::optional<Rect>& shown);
    /// This frame's renderers in view, in candidates_, each stamped with the frame.
    void collect(const std::optional<Rect>& shown);
    void writeAll(DrawList& out);
    /// Writes again the stale commands of drawn renderers in place; false when one's count changed.
    bool patch(DrawList& out);

    // What the last build's view was made from, besides the camera's fields it copied into the list.
    const Camera* viewCamera_ = nullptr;           // compared, never followed: it may be gone
    std::uint64_t viewStamp_ = ~std::uint64_t{0};  // Transform::latestStamp() then

    int rendererReader_ = -1;
    int transformReader_ = -1;
    Engine* engine_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t reserved_ = 0;
    std::vector<std::uint32_t> gone_;  // slots of renderers destroyed since the last build
    TransformIndex byTransform_;       // first slot on each transform
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> staleDrawn_;  // refreshed slots whose commands may be in the list
    WorldGrid grid_;
    std::vector<std::uint32_t> roaming_;
    // The last grid query and what it found, kept while the view and the grid stay the same.
    std::uint64_t queriedRevision_ = ~std::uint64_t{0};
    Rect queriedView_;
    std::uint64_t queries_ = 0;
    std::vector<std::uint32_t> gridHits_;
    std::vector<std::uint32_t> roamingHits_;
    std::vector<std::uint32_t> lastRoamingHits_;
    std::vector<std::uint32_t> candidates_;
    // Last frame's drawing order and the list it was written to.
    std::vector<std::uint32_t> drawn_;
    const DrawList* written_ = nullptr;
    std::size_t writtenCount_ = 0;
    bool reorder_ = true;             // a drawn renderer's order or depth changed, or one was dropped
    bool settling_ = false;           // a roaming renderer is still counting its frames to the grid
    std::optional<Rect> lastShown_;   // the view the list was last gathered for
    std::uint64_t picturesGone_ = 0;  // Picture::destroyedCount() when last looked at
    std::uint64_t frame_ = 0;

    /// Whether a transform that changed may move something on a canvas: it was laid out last frame, or it
    /// now hangs in the hierarchy of a canvas (it may have just joined one).
    void noteUiMove(const Transform& t);
    UiTree ui_;
    // What last frame's UI commands were made from; while all of it stands, they are kept as they are.
    const Engine* uiEngine_ = nullptr;
    std::uint64_t uiRevision_ = 0;
    std::uint64_t uiComponents_ = 0;
    Vec2 uiWindow_;
    const DrawList* uiWritten_ = nullptr;
    std::size_t uiCount_ = 0;
    bool uiMoved_ = true;
    // The transforms laid out last frame, sorted, and the tops of the canvases' hierarchies.
    std::vector<const Transform*> uiTransforms_;
    std::vector<const Transform*> uiTops_;
};

}  // namespace tenacts
