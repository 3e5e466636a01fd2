#pragma once

#include <cstddef>

/// The process heap as a test sees it from its own thread. Every operator new of the test program passes through here,
/// the engine's and the libraries' among them, and the definition that the program would have used without it (the
/// standard library's or the sanitizer's) then does the work.
namespace ProcessHeap
{
/// The requests made on this thread so far, refused ones included. Under AddressSanitizer this counts every allocation
/// of the heap, malloc's too; otherwise each operator new.
std::size_t GetRequests();

/// The requests of operator new refused on this thread so far.
std::size_t GetRefused();

/// While set, each operator new on this thread throws std::bad_alloc, as when the heap is full.
void SetRefusing(bool refusing);

/// From now on, each operator new on this thread of at least `size` bytes throws std::bad_alloc, once `passed` of them
/// have been let through. SIZE_MAX refuses none.
void RefuseFrom(std::size_t size, std::size_t passed = 0);
} // namespace ProcessHeap
