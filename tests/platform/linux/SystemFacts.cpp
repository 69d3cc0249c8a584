/*
 * Linux test facts: no Wine, and the C library is never libcurl.
 */
#include "tests/platform/SystemFacts.h"

namespace zonivo::test {

bool RunsUnderWine() { return false; }

const char* const kSystemLibraryNotCurl = "libc.so.6";

}  // namespace zonivo::test
