// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/DrawList.h"

namespace tenacts {

/// Writes one frame's commands over the last frame's in the same list, reusing what they hold: text
/// and point lists keep their buffers and a source link that has not changed is left as it is, so a
/// steady frame allocates nothing. Commands that are not written again go at finish().
class CommandWriter {
public:
    explicit CommandWriter(std::vector<DrawCommand>& list) : list_(list) {}
    /// Writes over the list's commands from `start` on, in place: a kept list patched where one source's
    /// commands changed. Call no finish() on it (that would drop every command after the last written).
    CommandWriter(std::vector<DrawCommand>& list, std::size_t start) : list_(list), used_(start) {}
    CommandWriter(const CommandWriter&) = delete;
    CommandWriter& operator=(const CommandWriter&) = delete;

    /// The next command, from `source`, at `placement` in `space`. Its item still holds whatever the
    /// slot held last frame: set it with item<T>() and write every field. The reference is good until
    /// the next add().
    DrawCommand& add(DrawSpace space, const Placement& placement, const Component* source) {
        if (used_ == list_.size()) list_.emplace_back();
        DrawCommand& c = list_[used_++];
        c.space = space;
        c.placement = placement;
        if (c.source.get() != source) c.source = Ref<const Component>(source);
        return c;
    }

    /// The command's item as a T: last frame's, buffers and all, when it was one.
    template <class T>
    static T& item(DrawCommand& c) {
        if (T* kept = std::get_if<T>(&c.item)) return *kept;
        return c.item.template emplace<T>();
    }

    /// Every field of a kept image item; the picture link is touched only when it changes.
    static void setImage(ImageDraw& image, const Ref<Picture>& picture, Color color, Vec2 size,
                         FillMethod fillMethod = FillMethod::None, float fillAmount = 1.0f) {
        if (image.picture != picture) image.picture = picture;
        image.color = color;
        image.size = size;
        image.fillMethod = fillMethod;
        image.fillAmount = fillAmount;
    }
    /// Every field of a kept text item; the text is copied into the buffer it already has.
    static void setText(TextDraw& t, const std::string& text, float size, Color color, TextAnchor anchor,
                        Vec2 box = {}, bool wrap = false, Color outline = Color::clear()) {
        t.text = text;
        t.size = size;
        t.color = color;
        t.anchor = anchor;
        t.box = box;
        t.wrap = wrap;
        t.outline = outline;
    }

    /// Where the next command goes: the commands written since the writer was made, plus its start.
    std::size_t written() const { return used_; }
    /// Drops the commands of last frame that were not written again.
    void finish() { list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(used_), list_.end()); }

private:
    std::vector<DrawCommand>& list_;
    std::size_t used_ = 0;
};

}  // namespace tenacts
