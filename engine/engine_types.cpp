#include "engine/engine_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/interpolated_motion.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_group_element.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_caret.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterType<Component>();
    RegisterType<Transform>();
    RegisterType<RectTransform>();
    RegisterType<AudioSource>();
    RegisterType<Collider2D>();
    RegisterType<BoxCollider2D>();
    RegisterType<EdgeCollider2D>();
    RegisterType<Camera>();
    RegisterType<InterpolatedMotion>();
    RegisterType<SpriteRenderer>();
    RegisterType<Animator>();
    RegisterType<AspectRatioFitter>();
    RegisterType<Button>();
    RegisterType<Canvas>();
    RegisterType<CanvasGroup>();
    RegisterType<CanvasScaler>();
    RegisterType<Dropdown>();
    RegisterType<DropdownItem>();
    RegisterType<Graphic>();
    RegisterType<Image>();
    RegisterType<InputField>();
    RegisterType<LayoutGroup>();
    RegisterType<HorizontalOrVerticalLayoutGroup>();
    RegisterType<HorizontalLayoutGroup>();
    RegisterType<VerticalLayoutGroup>();
    RegisterType<LayoutElement>();
    RegisterType<RichTextLabel>();
    RegisterType<ScrollRect>();
    RegisterType<Selectable>();
    RegisterType<Text>();
    RegisterType<TextCaret>();
}

} // namespace engine
