// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/ComponentLink.h"
#include "platform/engine/Ref.h"
#include "platform/render/FillMethod.h"
#include "platform/render/Picture.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

class Selectable;

/// A coloured rectangle or picture on the screen, optionally filled only in part (progress bars,
/// medals, the faces of buttons).
class Image : public UiWidget, public Tintable {
public:
    /// From the PictureLibrary; none fills the rectangle with `color`.
    Ref<Picture> picture;
    Color color = Color::white();
    /// How a partial fill is cut; None always shows the whole image.
    FillMethod fillMethod = FillMethod::None;
    /// The filled share, kept as set (1.1 stays 1.1) and drawn clamped to 0 to 1.
    float fillAmount = 1.0f;
    /// Draws a picture square (the library's pictures are) in the middle of its rectangle instead
    /// of stretching it.
    bool preserveAspect = true;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void draw(const UiFrame& frame, CommandWriter& out) const override;

private:
    // The control whose face this is, asked for every frame it is drawn.
    mutable ParentComponentLink<Selectable> control_;
};

}  // namespace tenacts
