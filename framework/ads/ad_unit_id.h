#pragma once
// The three ad formats and one placement's identifiers, as the settings asset stores them.

#include "engine/core/serial.h"

#include <string>

namespace TOOLS {

enum class AdUnitIdType { banner = 0, interstitial = 1, reward = 2 };

struct AdUnitId {
    std::string alias;
    // Empty means none on that platform.
    std::string androidId;
    std::string iosId;

    AdUnitId() = default;
    AdUnitId(std::string ali, std::string aid, std::string iid)
        : alias(std::move(ali)), androidId(std::move(aid)), iosId(std::move(iid)) {}

    static void Reflect(engine::StructBuilder<AdUnitId>& s) {
        s.Field("alias", &AdUnitId::alias)
            .Field("androidId", &AdUnitId::androidId)
            .Field("iosId", &AdUnitId::iosId);
    }
};

} // namespace TOOLS

ENGINE_ENUM_NAMES(TOOLS::AdUnitIdType, {TOOLS::AdUnitIdType::banner, "banner"},
                  {TOOLS::AdUnitIdType::interstitial, "interstitial"},
                  {TOOLS::AdUnitIdType::reward, "reward"})
