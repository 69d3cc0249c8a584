#include "platform/CharsetDecoding.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mlang.h>

#include <memory>
#include <string>

namespace zonivo {
namespace {

// IMultiLanguage2's identifier, which MinGW's import libraries lack.
constexpr IID kMultiLanguage2 = {
    0xdccfc164, 0x2b38, 0x11d2, {0xb7, 0xec, 0x00, 0xc0, 0x4f, 0x8f, 0x5d, 0x9a}};

// COM on this thread for the lifetime of the object, unless the thread has it
// already.
class ComOnThisThread {
 public:
  ComOnThisThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComOnThisThread() {
    if (started_) CoUninitialize();
  }
  ComOnThisThread(const ComOnThisThread&) = delete;
  ComOnThisThread& operator=(const ComOnThisThread&) = delete;

 private:
  bool started_;
};

template <typename Interface>
struct Released {
  void operator()(Interface* object) const { object->Release(); }
};

// The code page of the character set `charset` names in MLang's database of
// the web's character sets; 0 when it knows no such name.
UINT CodePageNamed(IMultiLanguage2& languages, const char* charset) {
  std::wstring name;
  for (const char* c = charset; *c != '\0'; ++c) name += static_cast<unsigned char>(*c);
  BSTR text = SysAllocString(name.c_str());
  MIMECSETINFO info{};
  const HRESULT found = languages.GetCharsetInfo(text, &info);
  SysFreeString(text);
  return found == S_OK ? info.uiInternetEncoding : 0;
}

std::string ToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  std::string utf8(
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

}  // namespace

// MLang, Windows' converter of the web's character sets: it knows their IANA
// names and reads their code pages, the stateful ones (ISO-2022) among them.
std::optional<std::string> DecodeCharsetToUtf8(const char* charset, std::string_view bytes) {
  const ComOnThisThread com;
  IMultiLanguage2* created = nullptr;
  if (FAILED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kMultiLanguage2,
                              reinterpret_cast<void**>(&created))))
    return std::nullopt;
  const std::unique_ptr<IMultiLanguage2, Released<IMultiLanguage2>> languages(created);
  const UINT codePage = CodePageNamed(*languages, charset);
  if (codePage == 0) return std::nullopt;
  if (bytes.empty()) return std::string();
  DWORD mode = 0;
  UINT inLength = static_cast<UINT>(bytes.size());
  std::wstring wide(bytes.size() + 1, L'\0');
  UINT outLength = static_cast<UINT>(wide.size());
  if (FAILED(languages->ConvertStringToUnicode(&mode, codePage, const_cast<char*>(bytes.data()),
                                               &inLength, wide.data(), &outLength)))
    return std::nullopt;
  wide.resize(outLength);
  return ToUtf8(wide);
}

}  // namespace zonivo
