#pragma once

#include <string_view>

#include "net/Text.h"

namespace zonivo {

// POSTs `form` to the endpoint `path` of the API and returns the answer
// decoded as UTF-8; empty when no answer came, which is recorded as a cause.
Text PostForm(std::string_view path, const Text& form);

// Records, as the cause of a failure, that the answer of `path` had the
// result code `code` and what followed from it.
void RecordCodeCause(std::string_view path, const Text& code, std::string_view outcome);

// The result code of an answer: the first group of the first match of
// "<code>(\S*)</code>", letter case ignored; empty when there is none. Read
// in time linear in the answer, whatever its size and shape.
Text ReadResultCode(const Text& answer);

}  // namespace zonivo
