/*
 * Prints the broken call to stderr and flushes it before abort ends the program.
 */
#include "base/thread_checker.h"

#include <cstdio>
#include <cstdlib>

namespace lingxi {

void ThreadContractBroken(const char* call) {
    std::fprintf(stderr, "thread contract broken: %s called from a thread it does not belong to\n",
                 call);
    std::fflush(stderr);
    std::abort();
}

}  // namespace lingxi
