#pragma once

#include <string>
#include <string_view>

#include "net/SecretText.h"
#include "net/Text.h"

namespace zonivo {

// POSTs `form` to the endpoint `path` of the API and returns the answer, whose
// bytes are read as UTF-8, in the system code page (GBK); empty when no
// answer came, which is recorded as a cause.
Text PostForm(std::string_view path, const SecretText& form);

// The same answer in its UTF-8 form, ToUtf8 of what PostForm gives, made
// from the bytes in one pass: what the record list reads.
std::string PostFormAsUtf8(std::string_view path, const SecretText& form);

// Records, as the cause of a failure, that the answer of `path` had the
// result code `code` and what followed from it.
void RecordCodeCause(std::string_view path, const Text& code, std::string_view outcome);

// The result code of an answer: the first group of the first match of
// "<code>(\S*)</code>", letter case ignored; empty when there is none. Read
// in time linear in the answer, whatever its size and shape.
Text ReadResultCode(const Text& answer);
// The same code, read from the answer's UTF-8 form.
Text ReadResultCodeOfUtf8(std::string_view utf8Answer);

}  // namespace zonivo
