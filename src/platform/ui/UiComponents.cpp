// SPDX-License-Identifier: MIT
#include "platform/ui/UiComponents.h"

#include "platform/scenes/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyHint.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace tenacts {

// Ties the names that scene files and bound calls use to the members of each widget type, with one
// chain of calls per type. A field given a getter and a setter is written through the setter, so
// whatever that setter does besides storing also happens on load; a field given one member pointer
// has no such step. Operations name methods that a bound call can run. The strings are what
// outside data refers to, so renaming one breaks the data that uses it, even though the code still
// compiles.
void registerUiComponents(ComponentRegistry& registry) {
    // Layout and focus go by the outermost canvas above an object, so navigation on a nested
    // canvas has no effect there. With navigation off, controls cannot take the focus, but the
    // pointer still presses them, as hitTest does not ask for it.
    registry.add<Canvas>("Canvas")
        .field("sortOrder", &Canvas::sortOrder, &Canvas::setSortOrder)
        .field("navigation", &Canvas::navigation, &Canvas::setNavigation);
    // These setters go through UiChanges::set: a new value moves the revision and makes UiInput
    // work out its top panel and focus again, while the same bits written twice cost nothing.
    registry.add<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin, &UiRect::setAnchorMin)
        .field("anchorMax", &UiRect::anchorMax, &UiRect::setAnchorMax)
        .field("pivot", &UiRect::pivot, &UiRect::setPivot)
        .field("anchoredPosition", &UiRect::anchoredPosition, &UiRect::setAnchoredPosition)
        .field("size", &UiRect::size, &UiRect::setSize);
    // setText serves twice, as the writer of the text field and as an operation. raycastTarget
    // needs no setter, since hitTest reads it afresh.
    registry.add<TextLabel>("TextLabel")
        .field("text", &TextLabel::text, &TextLabel::setText)
        .field("fontSize", &TextLabel::fontSize, &TextLabel::setFontSize)
        .field("color", &TextLabel::color, &TextLabel::setColor)
        .field("outline", &TextLabel::outline, &TextLabel::setOutline)
        .field("alignment", &TextLabel::alignment, &TextLabel::setAlignment)
        .field("wrap", &TextLabel::wrap, &TextLabel::setWrap)
        .field("raycastTarget", &TextLabel::raycastTarget)
        .operation("setText", &TextLabel::setText)
        .operation("setEnabled", &TextLabel::setEnabled);
    // A picture with raycastTarget on and no control on it or above it ends hitTest with null,
    // which shields the controls drawn beneath.
    registry.add<Image>("Image")
        .field("picture", &Image::picture, &Image::setPicture)
        .field("color", &Image::color, &Image::setColor)
        .field("fillMethod", &Image::fillMethod, &Image::setFillMethod)
        .field("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .field("raycastTarget", &Image::raycastTarget)
        .operation("setEnabled", &Image::setEnabled);
    registry.add<Button>("Button")
        .field("interactable", &Button::interactable, &Button::setInteractable)
        .field("focusColor", &Button::focusColor, &Button::setFocusColor)
        .field("onClick", &Button::onClick)
        .operation("click", &Button::click);
    // The value and state are read raw and settled in onCreate: a file may give them before the range
    // or the check-mark graphic.
    registry.add<Slider>("Slider")
        .field("interactable", &Slider::interactable, &Slider::setInteractable)
        .field("focusColor", &Slider::focusColor, &Slider::setFocusColor)
        .field("minValue", &Slider::minValue, &Slider::setMinValue)
        .field("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .field("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .field("keyStep", &Slider::keyStep)
        .property("value", &Slider::value, &Slider::setAuthoredValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("showParts", &Slider::showParts, &Slider::setShowParts)
        .field("trackColor", &Slider::trackColor, &Slider::setTrackColor)
        .field("fillColor", &Slider::fillColor, &Slider::setFillColor)
        .field("handleColor", &Slider::handleColor, &Slider::setHandleColor)
        .operation("setValue", &Slider::setValue);
    // UiInput::update calls this same Close on the topmost panel when Back is pressed, so a bound
    // call and the key take one path.
    registry.add<ModalPanel>("ModalPanel")
        .field("onBack", &ModalPanel::onBack)
        .operation("Close", &ModalPanel::Close);
    registry.add<KeyHint>("KeyHint").field("format", &KeyHint::format);
    // Keep the two writers of isOn apart: the property needs setAuthoredIsOn for the late settling
    // that the slider's value also has.
    registry.add<Toggle>("Toggle")
        .field("interactable", &Toggle::interactable, &Toggle::setInteractable)
        .field("focusColor", &Toggle::focusColor, &Toggle::setFocusColor)
        .property("isOn", &Toggle::isOn, &Toggle::setAuthoredIsOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic, &Toggle::setGraphic)
        .field("boxColor", &Toggle::boxColor, &Toggle::setBoxColor)
        .field("checkColor", &Toggle::checkColor, &Toggle::setCheckColor)
        .operation("setIsOn", &Toggle::setIsOn);
}

}  // namespace tenacts
