#pragma once

namespace zonivo {

// Keeps the password out of reach of other processes: the process is made
// not dumpable, so that no other process of the same user can attach to it or
// read its memory, and its core-file limit is set to 0, so that a crash
// writes no core file. Returns whether both took effect.
bool KeepMemoryPrivate();

}  // namespace zonivo
