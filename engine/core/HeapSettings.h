#pragma once

namespace eng {

// Tells the C library's allocator to keep the memory the program frees instead of handing it back to the
// system. Call it first thing in main, before anything allocates.
void KeepFreedMemory();

}  // namespace eng
