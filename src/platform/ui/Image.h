// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/ComponentLink.h"
#include "platform/engine/Ref.h"
#include "platform/render/FillMethod.h"
#include "platform/render/Picture.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

class Selectable;

/// A coloured rectangle or picture on the screen, optionally filled only in part (progress bars,
/// medals, the faces of buttons).
class Image : public UiWidget, public Tintable {
public:
    /// From the PictureLibrary; none fills the rectangle with `color`.
    const Ref<Picture>& picture() const { return picture_; }
    void setPicture(const Ref<Picture>& value) { UiChanges::set(picture_, value); }
    Color color() const { return color_; }
    void setColor(Color value) { UiChanges::set(color_, value); }
    /// How a partial fill is cut; None always shows the whole image.
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod value) { UiChanges::set(fillMethod_, value); }
    /// The filled share, kept as set (1.1 stays 1.1) and drawn clamped to 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float value) { UiChanges::set(fillAmount_, value); }
    /// Draws a picture square (the library's pictures are) in the middle of its rectangle instead
    /// of stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value) { UiChanges::set(preserveAspect_, value); }

    Color tint() const override { return color_; }
    void setTint(Color c) override { setColor(c); }

    void draw(const UiFrame& frame, CommandWriter& out) const override;

private:
    Ref<Picture> picture_;
    Color color_ = Color::white();
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = true;
    // The control whose face this is, asked for every frame it is drawn.
    mutable ParentComponentLink<Selectable> control_;
};

}  // namespace tenacts
