#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A block the size of a table's cell store, and a block past the default mmap threshold, both come from the
// heap once the settings are applied, and freeing them leaves the heap at its size: the next load reuses the
// pages instead of faulting them in again.
TEST(HeapSettingsTest, LargeBlocksComeFromTheHeapAndStayAfterFree) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the allocator here is not glibc's";
#else
  eng::KeepFreedMemory();
  for (std::size_t size : {std::size_t{1} << 18, std::size_t{8} << 20}) {
    SCOPED_TRACE(size);
    const struct mallinfo2 before = mallinfo2();
    char* block = static_cast<char*>(std::malloc(size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, size);
    const struct mallinfo2 held = mallinfo2();
    EXPECT_EQ(held.hblkhd, before.hblkhd) << "the block got a mapping of its own";
    std::free(block);
    const struct mallinfo2 after = mallinfo2();
    EXPECT_EQ(after.arena, held.arena) << "freeing gave the heap's top back to the system";
  }
#endif
}

}  // namespace
