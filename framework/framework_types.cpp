#include "framework/framework_types.h"

#include "engine/core/type_registry.h"
#include "framework/adapt/canvas_scaler_adapter.h"
#include "framework/adapt/orthographic_camera_adapter.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/banner_inset.h"
#include "framework/ads/banner_viewer.h"
#include "framework/ads/interstitial_viewer.h"
#include "framework/ads/reward_viewer.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/assets/resources_manager.h"
#include "framework/audio/audio_button_player.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/audio_player.h"
#include "framework/core/callback_updater.h"
#include "framework/core/message_node.h"
#include "framework/scroll/custom_scroll_clip.h"
#include "framework/scroll/custom_scroll_command.h"
#include "framework/scroll/custom_scroll_item.h"
#include "framework/scroll/custom_scroll_text_item.h"
#include "framework/scroll/custom_scroll_view.h"
#include "framework/ui/base_ui_form.h"
#include "framework/ui/button_shortcut.h"
#include "framework/ui/close_form_button.h"
#include "framework/ui/in_out_animation.h"
#include "framework/ui/pop_form_button.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_manager.h"
#include "framework/widgets/arc_edge_collider_2d.h"
#include "framework/widgets/arc_edge_collider_line.h"
#include "framework/widgets/gesture_event_label.h"
#include "framework/widgets/simple_finger_gestures.h"
#include "framework/widgets/spine_state_to_loop.h"
#include "platform/platform_types.h"

namespace TOOLS {

void RegisterFrameworkTypes() {
    platform::RegisterPlatformTypes();
    engine::RegisterType<CanvasScalerAdapter>();
    engine::RegisterType<OrthographicCameraAdapter>();
    engine::RegisterType<AdManager>();
    engine::RegisterType<BannerInset>();
    engine::RegisterType<BannerViewer>();
    engine::RegisterType<InterstitialViewer>();
    engine::RegisterType<RewardViewer>();
    engine::RegisterType<AssetBoundleManager>();
    engine::RegisterType<ResourcesManager>();
    engine::RegisterType<AudioButtonPlayer>();
    engine::RegisterType<AudioManager>();
    engine::RegisterType<AudioPlayer>();
    engine::RegisterType<CallbackUpdater>();
    engine::RegisterType<MessageNode>();
    engine::RegisterType<CustomScrollClippedImage>();
    engine::RegisterType<CustomScrollClippedText>();
    engine::RegisterType<CustomScrollCommand>();
    engine::RegisterType<CustomScrollItem>();
    engine::RegisterType<CustomScrollTextItem>();
    engine::RegisterType<CustomScrollView>();
    engine::RegisterType<BaseUIForm>();
    engine::RegisterType<ButtonShortcut>();
    engine::RegisterType<CloseFormButton>();
    engine::RegisterType<InOutAnimation>();
    engine::RegisterType<PopFormButton>();
    engine::RegisterType<UIManager>();
    engine::RegisterType<UIMaskManager>();
    engine::RegisterType<ArcEdgeCollider2D>();
    engine::RegisterType<ArcEdgeColliderLine>();
    engine::RegisterType<GestureEventLabel>();
    engine::RegisterType<SimpleFingerGestures>();
    engine::RegisterType<SpineStateToLoop>();
}

} // namespace TOOLS
