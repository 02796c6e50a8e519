#include "engine/ui/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/input/register_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_text.h"

namespace engine {
namespace {

void RegisterEnums() {
  RegisterEnum<RenderMode>("RenderMode",
                           {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
  RegisterEnum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                    {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                        {"Bold", FontStyle::Bold},
                                        {"Italic", FontStyle::Italic},
                                        {"BoldAndItalic", FontStyle::BoldAndItalic}});
  RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                        {"Sliced", ImageType::Sliced},
                                        {"Tiled", ImageType::Tiled},
                                        {"Filled", ImageType::Filled}});
  RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90},
                                          {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}});
  RegisterEnum<SlideDirection>("SlideDirection", {{"LeftToRight", SlideDirection::LeftToRight},
                                                  {"RightToLeft", SlideDirection::RightToLeft},
                                                  {"BottomToTop", SlideDirection::BottomToTop},
                                                  {"TopToBottom", SlideDirection::TopToBottom}});
  RegisterEnum<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                          {"UpperRight", GridCorner::UpperRight},
                                          {"LowerLeft", GridCorner::LowerLeft},
                                          {"LowerRight", GridCorner::LowerRight}});
  RegisterEnum<GridAxis>("GridAxis", {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  RegisterEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
}

}  // namespace

void RegisterUiTypes() {
  RegisterInputTypes();
  RegisterEnums();
  Register<RectTransform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
  Register<RectOffset>()
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  Register<UiBehaviour>();
  Register<LayoutGroup>()
      .Field("padding", &LayoutGroup::padding_)
      .Field("childAlignment", &LayoutGroup::childAlignment_)
      .Method("SetDirty", &LayoutGroup::SetDirty);
  Register<GridLayoutGroup>()
      .Field("startCorner", &GridLayoutGroup::startCorner_)
      .Field("startAxis", &GridLayoutGroup::startAxis_)
      .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
      .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
  Register<Canvas>()
      .Field("renderMode", &Canvas::renderMode_)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Field("scaleMode", &Canvas::scaleMode_)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
      .Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution)
      .Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
  Register<Graphic>()
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
  Register<Image>()
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Field("type", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
      .Method("SetFillAmount", &Image::SetFillAmount)
      .Method("SetSprite", &Image::SetSprite);
  Register<Text>()
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Field("fontStyle", &Text::fontStyle_)
      .Field("alignment", &Text::alignment_)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property("richText", &Text::richText, &Text::SetRichText)
      .Method("SetText", &Text::SetText);
  Register<WorldText>()
      .Property("text", &WorldText::text, &WorldText::SetText)
      .Property("font", &WorldText::font, &WorldText::SetFont)
      .Property("fontSize", &WorldText::fontSize, &WorldText::SetFontSize)
      .Property("characterSize", &WorldText::characterSize, &WorldText::SetCharacterSize)
      .Property("color", &WorldText::color, &WorldText::SetColor)
      .Field("anchor", &WorldText::anchor_)
      .Method("SetText", &WorldText::SetText);
  Register<Selectable>()
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("SetInteractable", &Selectable::SetInteractable)
      .Method("Select", &Selectable::Select);
  Register<Button>().Field("onClick", &Button::onClick);
  Register<Toggle>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  // Bounds before value, so that a scene's value is clamped into its own range.
  Register<Slider>()
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Field("direction", &Slider::direction_)
      .Property("value", &Slider::value, &Slider::SetValue)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
  Register<Scrollbar>()
      .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
      .Field("direction", &Scrollbar::direction_)
      .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("SetValue", &Scrollbar::SetValue)
      .Method("SetSize", &Scrollbar::SetSize);
  Register<ScrollRect>()
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  Register<InputField>()
      .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
      .Property("text", &InputField::text, &InputField::SetText)
      .Property("readOnly", &InputField::readOnly, &InputField::SetReadOnly)
      .Field("textComponent", &InputField::textComponent)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText)
      .Method("SetCharacterLimit", &InputField::SetCharacterLimit)
      .Method("EndEdit", &InputField::EndEdit);
}

}  // namespace engine
