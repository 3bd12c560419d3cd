// Sequence toolkit: the row budget, from the room this process has.
#include "toolkit/row_budget.h"

#include "toolkit/memory_room.h"

namespace quenvar {

// The rows' real cost runs above what is charged for them (a list's room
// grows by steps, the allocator rounds up), and the window needs memory of its
// own to show them: half the room is left to that.
RowBudget RowBudget::ForThisMachine() { return RowBudget(MemoryRoom(ThisProcessMemorySources()) / 2); }

std::string RowBudgetMessage(std::uint64_t rows, bool spanish) {
  const std::string n = std::to_string(rows);
  return spanish ? "La b\xC3\xBAsqueda se detuvo en " + n +
                       " filas; restrinja las condiciones para ver todas las filas."
                 : "The search stopped at " + n + " rows; narrow the conditions to see every row.";
}

}  // namespace quenvar
