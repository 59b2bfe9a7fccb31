#pragma once

// Counts the allocations made through operator new while a counter is open, and those of
// the whole process not yet deleted. This binary replaces the global operator new for it;
// other test binaries keep the standard one.
//
//   AllocationCounter counter;
//   engine::Engine::Get().Step(1.0 / 60);
//   EXPECT_EQ(counter.Count(), 0);
//   const long live = AllocationCounter::Live();   // compare after more play

namespace longrun {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations since the counter opened.
  long Count() const;
  // Allocations made through operator new and not deleted yet, since the process began.
  static long Live();
};

}  // namespace longrun
