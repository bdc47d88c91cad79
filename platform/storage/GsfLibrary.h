// libgsf set up once per process before its readers and writers are used.
#pragma once

namespace storage {

void InitializeGsf();

} // namespace storage
