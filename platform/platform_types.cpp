#include "platform/platform_types.h"

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "platform/localization/language_selector.h"
#include "platform/localization/localized_text.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/skeleton/skeleton_state_text.h"

namespace platform {

void RegisterPlatformTypes() {
    engine::RegisterEngineTypes();
    engine::RegisterType<localization::LanguageSelector>();
    engine::RegisterType<localization::LocalizedText>();
    engine::RegisterType<skeleton::SkeletonGraphic>();
    engine::RegisterType<skeleton::SkeletonStateText>();
}

} // namespace platform
