// Work shared out over threads, for the loader's pieces.
#pragma once

#include <cstddef>
#include <functional>

// The cores this process may run on; at least 1.
unsigned UsableCores();

// Runs work(i) for every i below count on up to threads threads, the calling
// one among them. Threads that cannot be started leave their share to the
// rest. Returns when every started work has ended; an exception thrown by
// any work (the first, when several throw) is then thrown here, and the
// items not yet begun are not run.
void RunParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work);
