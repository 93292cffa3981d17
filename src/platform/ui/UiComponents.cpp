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

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .field("sortOrder", &Canvas::sortOrder)
        .field("navigation", &Canvas::navigation);
    registry.add<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("size", &UiRect::size);
    registry.add<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("outline", &TextLabel::outline)
        .field("alignment", &TextLabel::alignment)
        .field("wrap", &TextLabel::wrap)
        .field("raycastTarget", &TextLabel::raycastTarget)
        .operation("setText", &TextLabel::setText)
        .operation("setEnabled", &TextLabel::setEnabled);
    registry.add<Image>("Image")
        .field("picture", &Image::picture)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget)
        .operation("setEnabled", &Image::setEnabled);
    registry.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("focusColor", &Button::focusColor)
        .field("onClick", &Button::onClick)
        .operation("click", &Button::click);
    // The value and state are read raw and settled in onCreate: a file may give them before the range
    // or the check-mark graphic.
    registry.add<Slider>("Slider")
        .field("interactable", &Slider::interactable)
        .field("focusColor", &Slider::focusColor)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("keyStep", &Slider::keyStep)
        .property("value", &Slider::value, &Slider::setAuthoredValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("showParts", &Slider::showParts)
        .field("trackColor", &Slider::trackColor)
        .field("fillColor", &Slider::fillColor)
        .field("handleColor", &Slider::handleColor)
        .operation("setValue", &Slider::setValue);
    registry.add<ModalPanel>("ModalPanel")
        .field("onBack", &ModalPanel::onBack)
        .operation("Close", &ModalPanel::Close);
    registry.add<KeyHint>("KeyHint").field("format", &KeyHint::format);
    registry.add<Toggle>("Toggle")
        .field("interactable", &Toggle::interactable)
        .field("focusColor", &Toggle::focusColor)
        .property("isOn", &Toggle::isOn, &Toggle::setAuthoredIsOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic)
        .field("boxColor", &Toggle::boxColor)
        .field("checkColor", &Toggle::checkColor)
        .operation("setIsOn", &Toggle::setIsOn);
}

}  // namespace tenacts
