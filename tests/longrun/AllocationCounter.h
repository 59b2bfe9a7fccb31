#pragma once

// Counts the allocations made through operator new while a counter is open. This binary
// replaces the global operator new for it; other test binaries keep the standard one.
//
//   AllocationCounter counter;
//   engine::Engine::Get().Step(1.0 / 60);
//   EXPECT_EQ(counter.Count(), 0);

namespace longrun {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations since the counter opened.
  long Count() const;
};

}  // namespace longrun
