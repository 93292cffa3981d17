// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

/// One vector piece of a picture, in picture units: the picture spans -0.5 to 0.5 on both axes, y up.
struct PictureShape {
    enum class Kind {
        Polygon,   ///< a filled simple polygon (`points`, either winding)
        Polyline,  ///< a stroke along `points` of `width`, closed when `closed`
        Disc,      ///< a filled circle at `center` of `radius`
        Ring       ///< a circle outline at `center` of `radius` and stroke `width`
    };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;
    Vec2 center;
    float radius = 0.0f;
    float width = 0.0f;
    bool closed = false;
    /// Multiplied with the colour the picture is drawn in: white is the full tint, grey a darker part
    /// (a keyhole, an eye), so one tint colours the whole picture.
    Color shade = Color::white();
};

/// A named procedural picture (icons, medals, keys): a short list of vector shapes that the back
/// end fills. An engine Object so that renderers and images can hold a Ref<Picture>; pictures live
/// in the PictureLibrary for the whole run.
class Picture final : public Object {
public:
    /// Coloured triangles of one shape, three vertices each, in picture units.
    struct Mesh {
        Color shade;
        std::vector<Vec2> triangles;
    };

    /// `shapes` in picture units; a picture never changes once made.
    Picture(std::string name, std::vector<PictureShape> shapes)
        : name_(std::move(name)), shapes_(std::move(shapes)) {}
    ~Picture() override;

    /// How many pictures have been destroyed so far (one count for all): a drawing that kept what a
    /// picture reaches (a sprite's box) looks again when it moves. Main thread only.
    static std::uint64_t destroyedCount();

    /// The name PictureLibrary finds it by.
    const std::string& name() const { return name_; }
    const std::vector<PictureShape>& shapes() const { return shapes_; }
    /// The shapes as triangles, in drawing order; made on first use and kept (the shapes never change).
    const std::vector<Mesh>& meshes() const;
    /// Picture units: how far the meshes reach from the centre along each axis (0.5 for a picture
    /// that keeps to its square; a stroke may stand out a little).
    Vec2 halfExtent() const;

private:
    std::string name_;
    std::vector<PictureShape> shapes_;
    mutable std::vector<Mesh> meshes_;
    mutable bool tessellated_ = false;
    mutable Vec2 halfExtent_;
    mutable bool measured_ = false;
};

}  // namespace tenacts
