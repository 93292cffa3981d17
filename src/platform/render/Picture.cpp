// SPDX-License-Identifier: MIT
#include "platform/render/Picture.h"

#include "platform/render/Tessellate.h"

namespace tenacts {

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

}  // namespace tenacts
