#pragma once
// A heap laid out backwards, for tests of runs that must repeat whatever the memory layout.
//
// While a ReversedHeap::Scope lives, the global operator new hands out blocks from a reserved
// arena downwards, so an object allocated after another lies at a lower address (the usual
// heap mostly gives rising ones). Any order the code takes from addresses — ties broken by
// pointer, a set or map of pointers walked in order — then comes out reversed, and a run that
// depends on one no longer repeats. Freed arena blocks are reused, last freed first, by blocks
// of the same size class; blocks allocated in a scope may be freed after it.
//
// It replaces the global allocation functions, so include it in exactly one source file of a
// test executable. Memory from malloc (the physics and navigation libraries', SQLite's) is not
// affected.
#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace ts::test {

class ReversedHeap {
 public:
  // Allocations inside the scope come from the arena.
  class Scope {
   public:
    Scope() { ReversedHeap::Get().active.store(true); }
    ~Scope() {
      ReversedHeap& h = ReversedHeap::Get();
      h.active.store(false);
      h.ShowToLeakChecker();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Blocks handed out so far, for a test to check that the arena was used.
  static size_t Blocks() { return Get().blocks; }

  static void* Allocate(size_t size) {
    ReversedHeap& h = Get();
    if (h.active.load(std::memory_order_relaxed))
      if (void* p = h.Take(size)) return p;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
  }
  static void Release(void* p) {
    if (!p) return;
    ReversedHeap& h = Get();
    if (h.Owns(p))
      h.Give(p);
    else
      std::free(p);
  }

 private:
  static constexpr size_t kHeader = 16;  // keeps blocks 16-byte aligned
  static constexpr size_t kArena = size_t{1} << 31;
  static constexpr int kSmallClasses = 256;  // 16-byte steps up to 4 KiB
  static constexpr int kClasses = kSmallClasses + 40;

  // Never destroyed: blocks may still be freed while the program's statics are torn down.
  static ReversedHeap& Get() {
    alignas(ReversedHeap) static unsigned char storage[sizeof(ReversedHeap)];
    static ReversedHeap* heap = new (storage) ReversedHeap;
    return *heap;
  }

  static int ClassOf(size_t size, size_t& blockSize) {
    if (size <= 16 * kSmallClasses) {
      blockSize = (size + 15) / 16 * 16;
      if (blockSize == 0) blockSize = 16;
      return static_cast<int>(blockSize / 16) - 1;
    }
    int c = kSmallClasses;
    blockSize = size_t{16} * kSmallClasses * 2;
    while (blockSize < size && c < kClasses - 1) {
      blockSize *= 2;
      ++c;
    }
    return blockSize < size ? -1 : c;
  }

  bool Owns(const void* p) const {
    auto* b = static_cast<const char*>(p);
    const char* start = base.load(std::memory_order_acquire);
    return start && b >= start && b < start + kArena;
  }

  void* Take(size_t size) {
    size_t blockSize;
    const int c = ClassOf(size, blockSize);
    if (c < 0) return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (!base.load()) {
      void* m = mmap(nullptr, kArena, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (m == MAP_FAILED) return nullptr;
      top = static_cast<char*>(m) + kArena;
      base.store(static_cast<char*>(m), std::memory_order_release);
    }
    char* block;
    if (freeLists[c]) {
      block = freeLists[c];
      freeLists[c] = *reinterpret_cast<char**>(block + kHeader);
    } else {
      if (static_cast<size_t>(top - base.load()) < blockSize + kHeader) return nullptr;
      top -= blockSize + kHeader;
      block = top;
      *reinterpret_cast<int*>(block) = c;
    }
    ++blocks;
    return block + kHeader;
  }

  void Give(void* p) {
    char* block = static_cast<char*>(p) - kHeader;
    const int c = *reinterpret_cast<int*>(block);
    std::lock_guard<std::mutex> lock(mutex);
    *reinterpret_cast<char**>(block + kHeader) = freeLists[c];
    freeLists[c] = block;
  }

  // The leak checker does not look inside mappings of our own; what arena objects point to
  // would look leaked.
  void ShowToLeakChecker() {
#if defined(__SANITIZE_ADDRESS__)
    std::lock_guard<std::mutex> lock(mutex);
    char* start = base.load();
    if (!start) return;
    if (shown) __lsan_unregister_root_region(shown, static_cast<size_t>(start + kArena - shown));
    shown = top;
    __lsan_register_root_region(shown, static_cast<size_t>(start + kArena - shown));
#endif
  }

  std::atomic<bool> active{false};
  std::mutex mutex;
  std::atomic<char*> base{nullptr};
  char* top = nullptr;
  char* shown = nullptr;
  char* freeLists[kClasses] = {};
  size_t blocks = 0;
};

}  // namespace ts::test

void* operator new(std::size_t n) { return ts::test::ReversedHeap::Allocate(n); }
void* operator new[](std::size_t n) { return ts::test::ReversedHeap::Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ts::test::ReversedHeap::Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ts::test::ReversedHeap::Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { ts::test::ReversedHeap::Release(p); }
void operator delete[](void* p) noexcept { ts::test::ReversedHeap::Release(p); }
void operator delete(void* p, std::size_t) noexcept { ts::test::ReversedHeap::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { ts::test::ReversedHeap::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept {
  ts::test::ReversedHeap::Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  ts::test::ReversedHeap::Release(p);
}
