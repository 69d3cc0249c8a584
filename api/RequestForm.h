#pragma once

#include <vector>

#include "app/state/AppState.h"
#include "net/SecretText.h"
#include "net/Text.h"

namespace zonivo {

struct FormField {
  const char* key;
  const Text& value;
};

// The value's UTF-8 bytes, percent-encoded as application/x-www-form-urlencoded
// requires: every byte but A-Z, a-z, 0-9, "-", ".", "_" and "~" as %XX.
SecretText PercentEncode(const Text& value);

// The body of an API request: the account's credentials, "format=xml", then
// `fields` in order. Every value is percent-encoded, so none can change how
// the service splits the form. It holds the password, so every buffer it and
// its copies use is wiped when given back.
SecretText BuildRequestForm(const AppState& state, const std::vector<FormField>& fields = {});

}  // namespace zonivo
