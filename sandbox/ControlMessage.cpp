/*
 * Encodes and decodes control messages as length-prefixed texts. Numbers travel as decimal texts,
 * and each structure is a fixed sequence of fields, with a list written as its count and then its
 * items, so writer and reader must keep the same field order. After a bad or short field the
 * reader fails, and every later read yields an empty text or zero without consuming anything.
 */
#include "sandbox/ControlMessage.h"

#include <charconv>

namespace zonivo::sandbox {

// For example "abc" becomes "3:abc", and an empty text becomes "0:".
MessageWriter& MessageWriter::Add(std::string_view text) {
  text_ += std::to_string(text.size());
  text_ += ':';
  text_ += text;
  return *this;
}

// 42 is written as the text "42", so as "2:42".
MessageWriter& MessageWriter::Add(std::size_t number) { return Add(std::to_string(number)); }

// This field order must match MessageReader::Record.
MessageWriter& MessageWriter::Add(const StandInRecord& r) {
  return Add(r.id).Add(r.name).Add(r.line).Add(r.type).Add(r.ttl).Add(r.value).Add(r.mx).Add(
      r.enabled);
}

MessageWriter& MessageWriter::Add(const StandInDomain& d) {
  Add(d.id).Add(d.name).Add(d.status).Add(d.groupId).Add(d.records.size());
  for (const StandInRecord& record : d.records) Add(record);
  return *this;
}

MessageWriter& MessageWriter::Add(const ReceivedRequest& r) {
  Add(r.method).Add(r.path).Add(r.body).Add(r.headers.size());
  for (const auto& [name, value] : r.headers) Add(name).Add(value);
  Add(r.fields.size());
  for (const auto& [key, value] : r.fields) Add(key).Add(value);
  return *this;
}

MessageWriter& MessageWriter::Add(const Reply& r) {
  return Add(static_cast<std::size_t>(r.kind))
      .Add(static_cast<std::size_t>(r.status))
      .Add(r.body)
      .Add(r.size)
      .Add(static_cast<std::size_t>(r.stallSeconds));
}

std::string MessageReader::Text() {
  std::size_t length = 0;
  // For a rest of "3:abcX" the length is 3 with one digit, the text is "abc" and "X" is left. A
  // missing colon, an unreadable length or fewer bytes than the length fails the reader.
  const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), length);
  const auto lengthDigits = static_cast<std::size_t>(end - rest_.data());
  if (!ok_ || error != std::errc() || lengthDigits >= rest_.size() || rest_[lengthDigits] != ':' ||
      rest_.size() - lengthDigits - 1 < length) {
    ok_ = false;
    return {};
  }
  std::string text(rest_.substr(lengthDigits + 1, length));
  rest_.remove_prefix(lengthDigits + 1 + length);
  return text;
}

std::size_t MessageReader::Number() {
  const std::string text = Text();
  std::size_t number = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, number);
  // A text that is not wholly digits, including the empty text of a failed read, fails the reader
  // and yields 0.
  if (error != std::errc() || last != end) ok_ = false;
  return number;
}

StandInRecord MessageReader::Record() {
  StandInRecord r;
  r.id = Text();
  r.name = Text();
  r.line = Text();
  r.type = Text();
  r.ttl = Text();
  r.value = Text();
  r.mx = Text();
  r.enabled = Text();
  return r;
}

StandInDomain MessageReader::Domain() {
  StandInDomain d;
  d.id = Text();
  d.name = Text();
  d.status = Text();
  d.groupId = Text();
  // Checking ok_ stops the loop once the input runs out, even when the count is corrupt.
  for (std::size_t n = Number(); ok_ && n > 0; --n) d.records.push_back(Record());
  return d;
}

ReceivedRequest MessageReader::Request() {
  ReceivedRequest r;
  r.method = Text();
  r.path = Text();
  r.body = Text();
  for (std::size_t n = Number(); ok_ && n > 0; --n) {
    // The name goes into a local first because the order in which function arguments are evaluated
    // is unspecified.
    std::string name = Text();
    r.headers.emplace(std::move(name), Text());
  }
  for (std::size_t n = Number(); ok_ && n > 0; --n) {
    std::string key = Text();
    r.fields.emplace_back(std::move(key), Text());
  }
  return r;
}

Reply MessageReader::ReadReply() {
  Reply r;
  r.kind = static_cast<Reply::Kind>(Number());
  r.status = static_cast<int>(Number());
  r.body = Text();
  r.size = Number();
  r.stallSeconds = static_cast<int>(Number());
  return r;
}

}  // namespace zonivo::sandbox
