#pragma once

// Code elsewhere in the process can return with the upper halves of the AVX
// registers still in use: Qt's string hashing does, and opening a project runs
// it. Until they are cleared, every SSE instruction pays for them: depending
// on the processor, it waits on the whole register or the processor saves and
// restores the upper halves around it. A long computation of ours, compiled
// for SSE only, calls this on entry so that it runs at full speed.

namespace common {

// Clears the upper halves of the AVX registers (vzeroupper) when the processor
// and the operating system support AVX; does nothing otherwise, so the program
// still runs on a processor without AVX.
void clear_upper_vector_state();

}  // namespace common
