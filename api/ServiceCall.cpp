#include "api/ServiceCall.h"

#include <optional>

#include "api/AnswerText.h"
#include "api/Endpoints.h"
#include "net/CodePage.h"
#include "net/DecodeText.h"
#include "net/FailureCause.h"
#include "net/HttpRequest.h"

namespace zonivo {
namespace {

// At most the first 40 bytes of `text` from an answer, for a cause: enough to
// recognise it, never a whole answer.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kExcerptBytes = 40;
  if (text.size() <= kExcerptBytes) return std::string(text);
  return std::string(text.substr(0, kExcerptBytes)) + "...";
}

Bytes Post(std::string_view path, const SecretText& form) {
  return SendHttpRequest({.url = ApiBase() + Text(path), .method = "POST", .body = form});
}

template <typename Answer>
Answer Recorded(std::string_view path, Answer answer) {
  if (answer.empty()) RecordCause(CauseLayer::kApi, std::string(path) + ": no answer");
  return answer;
}

// Where the result code stands in `text`: the first group of the first match
// of "<code>(\S*)</code>". "\S*" takes the whole run of characters other
// than white space after "<code>" and gives back until "</code>" follows: the
// code ends at the last "</code>" of that run. A run without one fails for
// every "<code>" in it, so the search goes on after the run, and each byte
// is read at most twice. GBK puts no byte of "<", ">" or white space inside
// a double-byte character, so the GBK answer and its UTF-8 form give the
// same code.
std::optional<std::string_view> CodeIn(std::string_view text) {
  constexpr std::string_view kOpen = "<code>";
  constexpr std::string_view kClose = "</code>";
  for (std::size_t from = 0;;) {
    const std::size_t open = FindTag(text, from, kOpen);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t content = open + kOpen.size();
    const std::size_t end = RunEnd(text, content);
    if (end >= content + kClose.size()) {
      const std::size_t close = FindLastTag(text, content, end - kClose.size(), kClose);
      if (close != std::string_view::npos) return text.substr(content, close - content);
    }
    from = end;
  }
}

}  // namespace

Text PostForm(std::string_view path, const SecretText& form) {
  return Recorded(path, DecodeText(Post(path, form), "utf-8"));
}

std::string PostFormAsUtf8(std::string_view path, const SecretText& form) {
  return Recorded(path, DecodeUtf8ThroughCodePage(Post(path, form)));
}

void RecordCodeCause(std::string_view path, const Text& code, std::string_view outcome) {
  RecordCause(CauseLayer::kApi, std::string(path) + ": result code \"" + Excerpt(ToUtf8(code)) +
                                    "\", " + std::string(outcome));
}

// The code goes through the UTF-8 form, as the matcher's groups do.
Text ReadResultCode(const Text& answer) {
  const std::optional<std::string_view> code = CodeIn(answer);
  return code ? FromUtf8(ToUtf8(*code)) : Text();
}

Text ReadResultCodeOfUtf8(std::string_view utf8Answer) {
  const std::optional<std::string_view> code = CodeIn(utf8Answer);
  return code ? FromUtf8(*code) : Text();
}

}  // namespace zonivo
