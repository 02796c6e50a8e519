/*
 * Registers the UI layer with the engine's type system in a single pass: the input types first,
 * then the enums, then the transform, the records and the components, each through its own
 * registration function.
 */
#include "engine/ui/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/input/register_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_offset.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/world_text.h"

namespace engine {

void RegisterUiTypes() {
  RegisterInputTypes();
  RegisterRenderMode();
  RegisterCanvasScaleMode();
  RegisterTextAnchor();
  RegisterFontStyle();
  RegisterImageType();
  RegisterFillMethod();
  RegisterSlideDirection();
  RegisterGridCorner();
  RegisterGridAxis();
  RegisterGridConstraint();
  RectTransform::RegisterType();
  RegisterRectOffset();
  // Needs no builder calls for members, and stands ahead of the types that derive from it, such as
  // Selectable and ScrollRect.
  Register<UiBehaviour>();
  LayoutGroup::RegisterType();
  GridLayoutGroup::RegisterType();
  Canvas::RegisterType();
  Graphic::RegisterType();
  Image::RegisterType();
  Text::RegisterType();
  WorldText::RegisterType();
  // Base before derived: Scrollbar extends Selectable, so a new widget built on Selectable belongs
  // below this line too.
  Selectable::RegisterType();
  Button::RegisterType();
  Toggle::RegisterType();
  Slider::RegisterType();
  Scrollbar::RegisterType();
  ScrollRect::RegisterType();
  InputField::RegisterType();
}

}  // namespace engine
