#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "sandbox/StandIn.h"

namespace zonivo::sandbox {

// The messages between a remote stand-in and the sandbox that serves it: a
// run of texts, each written as its length, a colon and its bytes, so that
// any bytes pass unchanged. Lists are written as their length, then their
// items.
class MessageWriter {
 public:
  MessageWriter& Add(std::string_view text);
  MessageWriter& Add(std::size_t number);
  MessageWriter& Add(const StandInRecord& record);
  MessageWriter& Add(const StandInDomain& domain);
  MessageWriter& Add(const ReceivedRequest& request);
  MessageWriter& Add(const Reply& reply);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Reads what a MessageWriter wrote; a message that ends early or is not one
// reads as empty texts and zeros from there on, and Ok() turns false.
class MessageReader {
 public:
  explicit MessageReader(std::string text) : text_(std::move(text)), rest_(text_) {}
  MessageReader(const MessageReader&) = delete;
  MessageReader& operator=(const MessageReader&) = delete;
  std::string Text();
  std::size_t Number();
  StandInRecord Record();
  StandInDomain Domain();
  ReceivedRequest Request();
  Reply ReadReply();
  bool Ok() const { return ok_; }

 private:
  std::string text_;
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace zonivo::sandbox
