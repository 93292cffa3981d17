// SPDX-License-Identifier: MIT
#include "platform/render/Picture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Tessellate.h"

namespace tenacts {

// Turns a picture's shapes into triangles the first time they are asked for and keeps them, one
// mesh per shape in shape order. halfExtent() measures those meshes once, and so sets off the
// tessellation itself when it is called first. The caches are mutable and filled without a lock;
// meshes_ is not touched again afterwards, so returned references hold for the picture's life.
const std::vector<Picture::Mesh>& Picture::meshes() const {
    if (tessellated_) return meshes_;
    tessellated_ = true;
    for (const PictureShape& s : shapes_) {
        Mesh mesh{s.shade, {}};
        switch (s.kind) {
            case PictureShape::Kind::Polygon:
                Tessellate::fillPolygon(s.points, mesh.triangles);
                break;
            case PictureShape::Kind::Polyline:
                Tessellate::stroke(s.points, s.width, s.closed, mesh.triangles);
                break;
            case PictureShape::Kind::Disc:
                Tessellate::disc(s.center, s.radius, mesh.triangles);
                break;
            case PictureShape::Kind::Ring:
                Tessellate::ring(s.center, s.radius, s.width, mesh.triangles);
                break;
        }
        meshes_.push_back(std::move(mesh));
    }
    return meshes_;
}

namespace {
std::uint64_t picturesDestroyed = 0;  // main thread only, as every picture
}  // namespace

Picture::~Picture() {
    ++picturesDestroyed;
}

std::uint64_t Picture::destroyedCount() {
    return picturesDestroyed;
}

Vec2 Picture::halfExtent() const {
    if (measured_) return halfExtent_;
    measured_ = true;
    for (const Mesh& mesh : meshes()) {
        for (Vec2 p : mesh.triangles) {
            // Measured from the origin, not between edges: a box from (-0.46, -0.32) to (0.46,
            // 0.32) gives (0.46, 0.32).
            halfExtent_.x = std::max(halfExtent_.x, std::abs(p.x));
            halfExtent_.y = std::max(halfExtent_.y, std::abs(p.y));
        }
    }
    return halfExtent_;
}

}  // namespace tenacts
