#include "framework/adapt/canvas_scaler_adapter.h"

#include "engine/core/json_number.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas_scaler.h"

void engine::Serial<TOOLS::ScreenAdaptConfig>::Read(const Json& json, TOOLS::ScreenAdaptConfig& out,
                                                    ReadContext& context) {
    if (auto tp = json.find("tp"); tp != json.end()) {
        Serial<TOOLS::ScreenRatioType>::Read(*tp, out.tp, context);
    }
    if (auto match = json.find("match"); match != json.end()) {
        out.match = ReadJsonNumber<float>(*match);
    }
}

engine::Json engine::Serial<TOOLS::ScreenAdaptConfig>::Write(const TOOLS::ScreenAdaptConfig& value,
                                                             WriteContext& context) {
    return Json{{"tp", Serial<TOOLS::ScreenRatioType>::Write(value.tp, context)}, {"match", value.match}};
}

namespace TOOLS {

void CanvasScalerAdapter::Reflect(engine::TypeBuilder<CanvasScalerAdapter>& t) {
    t.Field("screenMatches", &CanvasScalerAdapter::screenMatches);
}

void CanvasScalerAdapter::Awake() {
    if (screenMatches.empty()) {
        return;
    }
    auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
    // With any other mode ratioType() also stays at its default, as it does for an empty table.
    if (scaler == nullptr || scaler->uiScaleMode != engine::CanvasScaler::ScaleMode::ScaleWithScreenSize ||
        scaler->screenMatchMode != engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) {
        return;
    }
    std::optional<ScreenRatioType> type =
        ClassifyScreenRatio({engine::Screen::width(), engine::Screen::height()});
    if (!type) {
        return;
    }
    // Stored before the lookup, so ratioType() reports the screen's class even when the table has
    // no row for it.
    screenRatioType = *type;
    if (std::optional<float> match = FindScreenMatch(screenMatches, screenRatioType)) {
        scaler->matchWidthOrHeight = *match;
    }
}

} // namespace TOOLS
