#pragma once

namespace zonivo {

// Gives every block of memory longer than 4 MiB, which in this program is
// a long answer or its decoded text, a mapping of its own that goes back to
// the system when the block is freed. The C library otherwise raises that
// limit to the longest block freed so far, so that the next long answer is
// kept in its heap after it has been read, on top of the rows read from it.
// Shorter blocks stay in the heap, where they are reused without new page
// faults. Called once at start.
void HandLongBlocksBackWhenFreed();

}  // namespace zonivo
