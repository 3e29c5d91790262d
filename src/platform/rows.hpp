#pragma once
// The blits' row kernels (surface.cpp) come in a plain build and, where the processor
// has AVX2, a wide one, used from the start; both give the same pixels. Tests run both.
namespace zt {

bool wide_rows_available();
void use_wide_rows(bool on);   // off, or on where available
bool wide_rows_in_use();

}  // namespace zt
