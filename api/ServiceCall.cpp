#include "api/ServiceCall.h"

#include "api/Endpoints.h"
#include "net/CodePage.h"
#include "net/DecodeText.h"
#include "net/FailureCause.h"
#include "net/HttpRequest.h"

namespace zonivo {

Text PostForm(std::string_view path, const Text& form) {
  const Bytes body =
      SendHttpRequest({.url = ApiBase() + Text(path), .method = "POST", .body = form});
  Text answer = DecodeText(body, "utf-8");
  if (answer.empty()) RecordCause(CauseLayer::kApi, std::string(path) + ": no answer");
  return answer;
}

void RecordCodeCause(std::string_view path, const Text& code, std::string_view outcome) {
  RecordCause(CauseLayer::kApi, std::string(path) + ": result code \"" + Excerpt(ToUtf8(code)) +
                                    "\", " + std::string(outcome));
}

Text ReadResultCode(PatternMatcher& matcher, const Text& answer) {
  matcher.Create("<code>(\\S*)</code>");
  matcher.Execute(answer);
  return matcher.SubMatchText(1, 1);
}

}  // namespace zonivo
