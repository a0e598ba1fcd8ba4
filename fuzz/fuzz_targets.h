#pragma once
// The readers of outside data, fed arbitrary bytes. Each entry point reads the bytes as its reader
// would and checks that whatever was accepted is consistent; an inconsistency throws Violation, which
// libFuzzer reports as a crash and the corpus replay test as a failure. Bad input itself is no fault:
// it must only be refused.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace fuzz {

struct Violation : std::logic_error {
    using std::logic_error::logic_error;
};

using Bytes = std::span<const std::uint8_t>;

// gd.json text.
void SaveFile(Bytes bytes);
// progress.json text.
void ProgressFile(Bytes bytes);
// history.json text.
void HistoryFile(Bytes bytes);
// A deal code (--deal CODE, or one a player typed or pasted).
void DealCode(Bytes bytes);
// A scene file or a template (one object tree), built into an empty world.
void SceneData(Bytes bytes);
// An input script (--script FILE).
void InputScript(Bytes bytes);
// An asset bundle, or a manifest.
void BundleArchive(Bytes bytes);

struct Target {
    std::string_view name;
    void (*run)(Bytes bytes);
};

// Every target, by the name of its executable and of its corpus folder (fuzz/corpus/<name>/).
std::span<const Target> Targets();

} // namespace fuzz
