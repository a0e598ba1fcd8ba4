#include "fuzz/fuzz_targets.h"

namespace fuzz {

std::span<const Target> Targets() {
    static constexpr Target kTargets[] = {
        {"save_file", SaveFile},
        {"progress_file", ProgressFile},
        {"scene_data", SceneData},
        {"input_script", InputScript},
        {"bundle_archive", BundleArchive},
    };
    return kTargets;
}

} // namespace fuzz
