#pragma once

#include "net/Text.h"

namespace zonivo {

// The words of the state columns of the two lists, in the system code page.
const Text& EnabledWord();   // "正常", a domain or record in service
const Text& PausedWord();    // "暂停", a domain that is not
const Text& DisabledWord();  // "禁用", a record that is not

}  // namespace zonivo
