// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/CommandWriter.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiTree.h"

namespace tenacts {

/// The base of everything drawn on a canvas (labels, images, controls). It is drawn in its object's
/// rectangle (UiRect) while enabled on an active object under an enabled canvas.
class UiWidget : public Component {
public:
    /// Pointer presses on this widget's rectangle stop here (and go to the nearest control on this
    /// object or above it) instead of reaching what lies underneath.
    bool raycastTarget = true;

    /// Writes this frame's commands (screen space) for the widget's frame; called by DrawListBuilder
    /// for enabled widgets on shown objects only, after the late update. Must not change the scene.
    virtual void draw(const UiFrame& frame, CommandWriter& out) const = 0;

    // Shown or hidden (or its object or an ancestor), a widget changes what is drawn.
    void onEnable() override { UiChanges::note(); }
    void onDisable() override { UiChanges::note(); }

protected:
    /// The next screen command, centred on the frame's rectangle, local units being pixels with y up
    /// (see CommandWriter::add).
    DrawCommand& command(CommandWriter& out, const UiFrame& frame) const;
};

}  // namespace tenacts
