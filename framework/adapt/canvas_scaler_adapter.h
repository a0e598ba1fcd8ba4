/*
 * Declares the component together with what its table needs to be stored: names for the ratio
 * classes and a JSON form for a row. The table is private and filled through reflection, while the
 * class found in Awake can be read by other code.
 */
#pragma once
// Sets the canvas scaler's width-or-height match from a per-ratio-class table, once, when the
// object is created.

#include "engine/core/component.h"
#include "engine/core/serial.h"
#include "framework/adapt/screen_ratio_math.h"

#include <vector>

ENGINE_ENUM_NAMES(TOOLS::ScreenRatioType, {TOOLS::ScreenRatioType::screen_16_9, "screen_16_9"},
                  {TOOLS::ScreenRatioType::screen_16_10, "screen_16_10"},
                  {TOOLS::ScreenRatioType::screen_4_3, "screen_4_3"},
                  {TOOLS::ScreenRatioType::screen_18_9, "screen_18_9"})

template <> struct engine::Serial<TOOLS::ScreenAdaptConfig> {
    static void Read(const Json& json, TOOLS::ScreenAdaptConfig& out, ReadContext& context);
    static Json Write(const TOOLS::ScreenAdaptConfig& value, WriteContext& context);
};

namespace TOOLS {

class CanvasScalerAdapter : public engine::Component {
    ENGINE_COMPONENT(CanvasScalerAdapter, "TOOLS.CanvasScalerAdapter", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<CanvasScalerAdapter>& t);

    // Reads screen_16_9 until Awake has classified a screen, so that value alone does not prove a
    // 16:9 screen.
    ScreenRatioType ratioType() const { return screenRatioType; }

protected:
    // A later resize or rotation changes neither the scaler nor ratioType().
    void Awake() override;

private:
    std::vector<ScreenAdaptConfig> screenMatches;
    ScreenRatioType screenRatioType = ScreenRatioType::screen_16_9;
};

} // namespace TOOLS
