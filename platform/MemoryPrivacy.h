#pragma once

namespace zonivo {

// Keeps the password out of reach of other processes and out of crash
// reports, as far as the system allows. On Linux the process is made not
// dumpable, so that no other process of the same user can attach to it or
// read its memory, and its core-file limit is set to 0, so that a crash
// writes no core file. On Windows, the reports of a crash or a hang collect
// no heap memory, where the password lives. Returns whether all took effect.
bool KeepMemoryPrivate();

}  // namespace zonivo
