#include "net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "net/FailureCause.h"

namespace zonivo {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool FindAll(void* library, CurlFunctions& f) {
  return Find(library, "curl_global_init", f.globalInit) &&
         Find(library, "curl_global_cleanup", f.globalCleanup) &&
         Find(library, "curl_easy_init", f.easyInit) &&
         Find(library, "curl_easy_cleanup", f.easyCleanup) &&
         Find(library, "curl_easy_setopt", f.easySetopt) &&
         Find(library, "curl_easy_perform", f.easyPerform) &&
         Find(library, "curl_easy_getinfo", f.easyGetinfo) &&
         Find(library, "curl_easy_strerror", f.easyStrerror) &&
         Find(library, "curl_share_init", f.shareInit) &&
         Find(library, "curl_share_setopt", f.shareSetopt) &&
         Find(library, "curl_slist_append", f.slistAppend) &&
         Find(library, "curl_slist_free_all", f.slistFreeAll);
}

// The loaded libcurl with its global set-up, undone at the end of the program.
class SetUpCurl {
 public:
  SetUpCurl() : functions_(LoadCurlFunctions("libcurl.so.4")) {
    if (functions_) functions_->globalInit(CURL_GLOBAL_DEFAULT);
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
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    RecordCause(CauseLayer::kNet, std::string("libcurl could not be loaded: ") + dlerror());
    return nullptr;
  }
  auto functions = std::make_unique<CurlFunctions>();
  if (!FindAll(library, *functions)) {
    RecordCause(CauseLayer::kNet, std::string(file) + " lacks a function of libcurl");
    dlclose(library);
    return nullptr;
  }
  return functions;
}

const CurlFunctions* Curl() {
  static const SetUpCurl curl;
  return curl.Functions();
}

}  // namespace zonivo
