#pragma once

// A solve builds and frees up to a few megabytes of march tables, strings and
// maps. By default the C library hands freed memory at the top of the heap,
// and every block above a threshold that moves with what the process freed
// before, back to the system; the next solve then takes the same pages again,
// one page fault each, which on some machines costs more than the solve. How
// much depends on what ran before (opening a project frees blocks of its own),
// so the same solve can take twice as long in one process as in another.

namespace common {

// Keeps freed memory in the process for the next allocation: blocks below
// 32 MB come from the heap, and up to 64 MB free at its top stay with the
// process. Called once at start-up, before any other thread runs.
void keep_freed_memory_for_reuse();

}  // namespace common
