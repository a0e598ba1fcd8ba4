#pragma once
// A rename that never replaces a file, for systems without an atomic one: the new name is first
// claimed by creating an empty file there, exclusively (only one creator can succeed), and only
// then is the file renamed over that claim, which is its own. A crash in between leaves the empty
// claim behind, never a lost file.

namespace engine {

// 0, or the error number: EEXIST when `to` exists, that of the rename when it failed (the claim is
// then removed again).
int RenameByClaimingTheName(const char* from, const char* to);

} // namespace engine
