// The memory that one side of a call allocates and the other frees: strings and arrays
// handed out through out-parameters.
#pragma once

#include <cstddef>

void* CoTaskMemAlloc(std::size_t bytes);
void* CoTaskMemRealloc(void* block, std::size_t bytes);
void CoTaskMemFree(void* block);
