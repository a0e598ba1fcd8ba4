#include "fuzz/fuzz_targets.h"

namespace fuzz {

std::span<const Target> Targets() {
    static constexpr Target kTargets[] = {
        {"save_file", SaveFile},           {"progress_file", ProgressFile}, {"history_file", HistoryFile},
        {"deal_code", DealCode},           {"scene_data", SceneData},       {"input_script", InputScript},
        {"bundle_archive", BundleArchive},
    };
    return kTargets;
}

} // namespace fuzz
