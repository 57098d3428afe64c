// What every editor test program shares: its main (which starts the private
// X server) and a count of the process's open file descriptors.
#pragma once

namespace edtest {

// Open file descriptors of this process (a leaked X connection shows here).
int openDescriptorCount ();

} // namespace edtest
