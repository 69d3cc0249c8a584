#pragma once

namespace zonivo::test {

// Whether the tests run as a Windows program under Wine.
bool RunsUnderWine();

// A library of the system that every process can load and that is not
// libcurl.
extern const char* const kSystemLibraryNotCurl;

}  // namespace zonivo::test
