#pragma once
// How the C library's allocator hands memory back, set once at the start of the program, before
// any thread runs.
//
// glibc raises its threshold for serving an allocation from mmap each time such a block is
// freed, up to 32 MB: after the sound synthesis has freed its large work buffers, every later
// block up to their size lands in the heap or a thread's arena, which keeps it after it is
// freed. A fixed threshold returns large blocks to the system as soon as they are freed; a
// generous trim threshold keeps the heap's top from being returned and taken again frame after
// frame. All threads (the main one, the scene build, sound synthesis, glyph fields, the GL
// driver's rasterizer threads) share at most two arenas: with an arena per thread, each kept
// what its thread had freed, a few megabytes in all.
namespace ts {

class MemorySettings {
 public:
  static constexpr long kMmapThreshold = 128 * 1024;
  static constexpr long kTrimThreshold = 8 * 1024 * 1024;
  static constexpr int kArenas = 2;

  // Applies the thresholds and the arena count (nothing where the C library is not glibc).
  static void Apply();
  // Hands the memory the allocator holds free back to the system (nothing where the C library
  // is not glibc). For the moment after much was freed and before much is taken again, such as
  // between a run's scenes going and its window reading back what only the GPU held.
  static void ReturnFreeMemory();
};

}  // namespace ts
