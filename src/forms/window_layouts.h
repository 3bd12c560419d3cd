// The stored layouts of the four windows, embedded at build time.
#pragma once

namespace quenvar {

// Registers every embedded layout with the layout reader; idempotent.
void RegisterWindowLayouts();

}  // namespace quenvar
