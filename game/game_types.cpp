#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "framework/framework_types.h"
#include "game/play/battle.h"
#include "game/play/battle_keys.h"
#include "game/play/box.h"
#include "game/play/hint_service.h"
#include "game/play/replay_board.h"
#include "game/screens/audio_panel.h"
#include "game/screens/battle_form.h"
#include "game/screens/battle_hint.h"
#include "game/screens/battle_layout.h"
#include "game/screens/board_cover.h"
#include "game/screens/code_form.h"
#include "game/screens/confirm_form.h"
#include "game/screens/cover_form.h"
#include "game/screens/deal_code_line.h"
#include "game/screens/form_zoom.h"
#include "game/screens/i18n_manager.h"
#include "game/screens/pause_form.h"
#include "game/screens/preload_form.h"
#include "game/screens/replay_form.h"
#include "game/screens/setting_switch.h"
#include "game/screens/stats_form.h"
#include "game/screens/theme_switch.h"
#include "game/screens/win_form.h"
#include "game/state/game_manager.h"

namespace Game {

void RegisterGameTypes() {
    TOOLS::RegisterFrameworkTypes();
    engine::RegisterType<Battle>();
    engine::RegisterType<BattleKeys>();
    engine::RegisterType<Box>();
    engine::RegisterType<HintService>();
    engine::RegisterType<ReplayBoard>();
    engine::RegisterType<AudioPanel>();
    engine::RegisterType<BattleForm>();
    engine::RegisterType<BattleHint>();
    engine::RegisterType<BattleLayout>();
    engine::RegisterType<BoardCover>();
    engine::RegisterType<CodeForm>();
    engine::RegisterType<ConfirmForm>();
    engine::RegisterType<CoverForm>();
    engine::RegisterType<DealCodeLine>();
    engine::RegisterType<FormZoom>();
    engine::RegisterType<I18nManager>();
    engine::RegisterType<PauseForm>();
    engine::RegisterType<PreloadForm>();
    engine::RegisterType<ReplayForm>();
    engine::RegisterType<SettingSwitch>();
    engine::RegisterType<StatsForm>();
    engine::RegisterType<ThemeSwitch>();
    engine::RegisterType<WinForm>();
    engine::RegisterType<GameManager>();
}

} // namespace Game
