#pragma once

namespace quor {

// Puts the upper halves of the AVX registers back into their clean state, on
// processors that have them (elsewhere it does nothing). Code that uses the
// 256-bit registers and returns without clearing them leaves every later SSE
// instruction paying for the mix: in the editor window, Qt 6.4's hashing
// (with VAES) does, and the engine then ran eight to ten times slower. The
// engine calls this before its long loops, whoever called it.
void clearUpperVectorState();

} // namespace quor
