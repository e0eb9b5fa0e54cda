#include "engine/core/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ when the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // A game frees and reallocates blocks of the same sizes every frame and at every scene load. By default the
  // allocator gives the top of the heap back to the system once 128 KiB are free there, and serves large
  // blocks from fresh mappings that it unmaps on free, so the next load or frame faults the same pages in
  // again, which costs CPU on every pass. A fixed mmap threshold (which also stops the allocator from moving
  // it on its own), a large trim threshold and some top pad keep those pages in the process instead.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

}  // namespace eng
