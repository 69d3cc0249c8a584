/*
 * Builds the service's XML envelopes and the Reply values a test queues, and reads back the
 * headers and form fields of a received request.
 */
#include "sandbox/StandIn.h"

namespace zonivo::sandbox {

std::string Envelope(const std::string& code, const std::string& inner) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zonivo>\n<status>\n<code>" + code +
         "</code>\n<message><![CDATA[stand-in]]></message>\n</status>\n" + inner + "</zonivo>\n";
}

// When a header repeats, returns whichever value the multimap's find reaches; an absent header
// gives an empty string, as does an empty value.
std::string ReceivedRequest::Header(const std::string& lowerName) const {
  const auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

// Returns the first field with this key, or an empty string when there is none, so an absent field
// and an empty field look the same.
std::string ReceivedRequest::Field(const std::string& key) const {
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  return {};
}

std::vector<std::string> ReceivedRequest::Keys() const {
  std::vector<std::string> keys;
  for (const auto& field : fields) keys.push_back(field.first);
  return keys;
}

Reply Reply::Code(const std::string& code) { return Body(Envelope(code)); }
Reply Reply::Body(std::string body, int status) {
  return {Kind::kBody, status, std::move(body), 0};
}
Reply Reply::Stall(int seconds) { return {Kind::kStall, 200, {}, 0, seconds}; }
Reply Reply::Drop() { return {Kind::kDrop, 200, {}, 0}; }
Reply Reply::Oversize(std::size_t bytes) { return {Kind::kOversize, 200, {}, bytes}; }
Reply Reply::OversizeWithLength(std::size_t bytes) {
  return {Kind::kOversizeWithLength, 200, {}, bytes};
}

}  // namespace zonivo::sandbox
