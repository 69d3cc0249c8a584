/*
 * Loads libcurl at run time, finds each function a request uses, and sets libcurl up with memory
 * functions that wipe every block before freeing it. Curl() builds one SetUpCurl on its first
 * call. Its constructor loads through LoadCurlFunctions and then runs the global set-up, dropping
 * the functions on failure so callers get null. The static's destructor runs the global clean-up
 * at program exit.
 */
#include "net/CurlLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/FailureCause.h"
#include "net/SecretText.h"
#include "platform/Memory.h"
#include "platform/SharedLibrary.h"

namespace zonivo {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  // The address the library gives for `name`, cast to the exact pointer type of the field it
  // fills.
  function = reinterpret_cast<Function>(FindInSharedLibrary(library, name));
  return function != nullptr;
}

bool FindAll(void* library, CurlFunctions& f) {
  // The && chain stops at the first name not found and leaves the fields after it unset; the whole
  // set is then thrown away.
  return Find(library, "curl_global_init_mem", f.globalInitMem) &&
         Find(library, "curl_global_cleanup", f.globalCleanup) &&
         Find(library, "curl_easy_init", f.easyInit) &&
         Find(library, "curl_easy_cleanup", f.easyCleanup) &&
         Find(library, "curl_easy_setopt", f.easySetopt) &&
         Find(library, "curl_easy_perform", f.easyPerform) &&
         Find(library, "curl_easy_getinfo", f.easyGetinfo) &&
         Find(library, "curl_easy_strerror", f.easyStrerror) &&
         Find(library, "curl_multi_init", f.multiInit) &&
         Find(library, "curl_multi_cleanup", f.multiCleanup) &&
         Find(library, "curl_multi_add_handle", f.multiAddHandle) &&
         Find(library, "curl_multi_remove_handle", f.multiRemoveHandle) &&
         Find(library, "curl_multi_perform", f.multiPerform) &&
         Find(library, "curl_multi_poll", f.multiPoll) &&
         Find(library, "curl_multi_wakeup", f.multiWakeup) &&
         Find(library, "curl_multi_info_read", f.multiInfoRead) &&
         Find(library, "curl_share_init", f.shareInit) &&
         Find(library, "curl_share_setopt", f.shareSetopt) &&
         Find(library, "curl_slist_append", f.slistAppend) &&
         Find(library, "curl_slist_free_all", f.slistFreeAll);
}

// libcurl's memory functions: every block is wiped before it is given back,
// so that the copies libcurl makes of a request (its headers and body, the
// form with the password among them) leave nothing in freed memory.
void WipingFree(void* block) {
  if (block == nullptr) return;
  WipeBytes(block, HeapBlockSize(block));
  std::free(block);
}

void* WipingRealloc(void* block, std::size_t size) {
  if (block == nullptr) return std::malloc(size);
  // Never resized in place: a new block always takes the data and the old one is wiped, so no
  // older copy lingers. The size is at least 1 because malloc(0) may give null, which would read
  // as failure.
  void* moved = std::malloc(std::max<std::size_t>(size, 1));
  // On failure the old block is left as it was, still the caller's, as realloc requires.
  if (moved == nullptr) return nullptr;
  // Shrinking copies only `size` bytes; growing copies the old block's whole usable size.
  std::memcpy(moved, block, std::min(size, HeapBlockSize(block)));
  WipingFree(block);
  return moved;
}

// A plain copy; libcurl gives it back through WipingFree, which wipes it then.
char* WipingStrdup(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

// The loaded libcurl with its global set-up, undone at the end of the program.
// A set-up that fails leaves libcurl unusable: no request is made with it.
class SetUpCurl {
 public:
  SetUpCurl() : functions_(LoadCurlFunctions(kCurlLibraryFile)) {
    if (!functions_) return;
    const CURLcode result = functions_->globalInitMem(CURL_GLOBAL_DEFAULT, std::malloc, WipingFree,
                                                      WipingRealloc, WipingStrdup, std::calloc);
    if (result == CURLE_OK) return;
    RecordCause(CauseLayer::kNet,
                std::string("libcurl could not be set up: ") + functions_->easyStrerror(result));
    functions_.reset();
  }
  ~SetUpCurl() {
    if (functions_) functions_->globalCleanup();
  }
  SetUpCurl(const SetUpCurl&) = delete;
  SetUpCurl& operator=(const SetUpCurl&) = delete;

  const CurlFunctions* Functions() const { return functions_.get(); }

 private:
  std::unique_ptr<const CurlFunctions> functions_;
};

}  // namespace

std::unique_ptr<const CurlFunctions> LoadCurlFunctions(const char* file) {
  std::string error;
  void* library = OpenSharedLibrary(file, error);
  if (library == nullptr) {
    RecordCause(CauseLayer::kNet, "libcurl could not be loaded: " + error);
    return nullptr;
  }
  auto functions = std::make_unique<CurlFunctions>();
  if (!FindAll(library, *functions)) {
    RecordCause(CauseLayer::kNet, std::string(file) + " lacks a function of libcurl");
    // The handle is closed only here; on success it stays open for the program's life and is never
    // stored.
    CloseSharedLibrary(library);
    return nullptr;
  }
  return functions;
}

const CurlFunctions* Curl() {
  static const SetUpCurl curl;
  return curl.Functions();
}

}  // namespace zonivo
