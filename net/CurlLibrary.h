#pragma once

#include <curl/curl.h>

#include <memory>

namespace zonivo {

// The functions of libcurl that a request uses, found in the library when
// it is loaded at run time.
struct CurlFunctions {
  decltype(&curl_global_init_mem) globalInitMem;
  decltype(&curl_global_cleanup) globalCleanup;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_perform) easyPerform;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_multi_wakeup) multiWakeup;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_share_init) shareInit;
  decltype(&curl_share_setopt) shareSetopt;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

// Loads the shared library `file` and finds the functions in it; null, with
// the cause recorded, when it cannot be loaded or one is missing. The
// library stays loaded.
std::unique_ptr<const CurlFunctions> LoadCurlFunctions(const char* file);

// libcurl, loaded and set up at the first call and cleaned up at the end of
// the program; null when it cannot be loaded. Loading it with the first
// request rather than with the program keeps it and the many libraries it
// needs out of the start-up.
const CurlFunctions* Curl();

}  // namespace zonivo
