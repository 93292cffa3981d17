// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Picture.h"

namespace tenacts {

/// Every picture of the game by name ("star", "key", "speaker muted", ...): the game's own pictures
/// are drawn from vector shapes made here, so no image files ship. One library for the whole run;
/// main thread only.
class PictureLibrary {
public:
    /// The run's library, holding the game's pictures from its first use on.
    static PictureLibrary& shared();

    /// The picture of that exact name, or null.
    Picture* find(std::string_view name) const;
    /// Every name that find() knows, aliases included, in the order they were added.
    std::vector<std::string> names() const;
    /// Adds a picture (or replaces the one of the same name; Refs to the old one then read null).
    Picture& add(std::unique_ptr<Picture> picture);
    /// Makes `alias` find the same picture as `name`; does nothing when `name` is unknown.
    void addAlias(std::string alias, std::string_view name);

    PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

private:
    struct Entry {
        std::string name;
        Picture* picture;
    };
    std::vector<std::unique_ptr<Picture>> pictures_;
    std::vector<Entry> entries_;
};

}  // namespace tenacts
