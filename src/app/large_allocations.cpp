// Sequence toolkit: how the process allocates. A search fills hundreds of
// megabytes of new memory, and on 4 KB pages the first search of a process
// spent as long taking page faults as searching. Blocks of several megabytes
// ask for huge pages where the kernel leaves that to the program (transparent
// huge pages in "madvise" mode); smaller blocks are allocated as before.
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::size_t kLargeBlock = 8 << 20;

// Only the whole huge pages inside the block: its edges may share pages with
// other blocks.
void AdviseHugePages(void* block, std::size_t size) {
  const auto first = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (first + size) & ~(kHugePage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Blocks that large are mapped for themselves and given back when freed. Left
// to itself the allocator raises that threshold after the first large free, and
// blocks of up to 32 MB then come from the heap, where a freed one stays
// resident: opening a 20 MB file peaked at a third more than a 50 MB one.
const bool kLargeBlocksMapped = ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock)) == 1;

}  // namespace

// The other forms of new (arrays, nothrow) and delete (free) come from the
// standard library and go through these same blocks.
void* operator new(std::size_t size) {
  if (size == 0) size = 1;
  void* block = nullptr;
  while (!(block = std::malloc(size))) {
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
  if (size >= kLargeBlock) AdviseHugePages(block, size);
  return block;
}
