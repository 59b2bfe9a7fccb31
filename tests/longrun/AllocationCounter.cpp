/*
 * Replaces the global operator new and delete with versions over malloc and free that keep two
 * tallies. The forms of new end in Allocate or AllocateAligned and those of delete in Release, so
 * a block raises the live tally once and lowers it once. The other tally moves only while an
 * AllocationCounter is open.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// These are set before any code runs, so allocations made by static constructors already find them
// ready.
std::atomic<int> g_open{0};
std::atomic<long> g_count{0};
std::atomic<long> g_live{0};

void* Allocate(std::size_t size) {
  if (g_open.load(std::memory_order_relaxed) > 0) g_count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for a lack of memory, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) {
    g_live.fetch_add(1, std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (g_open.load(std::memory_order_relaxed) > 0) g_count.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // For 20 bytes aligned to 16, (20 + 15) / 16 * 16 gives 32.
  const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;  // aligned_alloc wants a multiple
  if (void* p = std::aligned_alloc(a, rounded)) {
    g_live.fetch_add(1, std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}

// Deleting null is legal and must not lower the live tally. free takes blocks of both malloc and
// aligned_alloc, so one function serves all the deletes.
void Release(void* p) {
  if (p == nullptr) return;
  g_live.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace longrun {

AllocationCounter::AllocationCounter() {
  // Cleared before opening, so that the tally does not start with what an earlier counter left.
  g_count.store(0);
  g_open.fetch_add(1);
}

AllocationCounter::~AllocationCounter() { g_open.fetch_sub(1); }

long AllocationCounter::Count() const { return g_count.load(); }

long AllocationCounter::Live() { return g_live.load(); }

}  // namespace longrun

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate throws when memory runs out; the exception must become null here, as leaving a noexcept
// function would end the process.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
