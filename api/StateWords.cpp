/*
 * Each word is turned from UTF-8 into the system code page on its first call, then kept in a
 * function-local static.
 */
#include "api/StateWords.h"

#include "net/CodePage.h"

namespace zonivo {

const Text& EnabledWord() {
  static const Text word = FromUtf8("正常");
  return word;
}

const Text& PausedWord() {
  static const Text word = FromUtf8("暂停");
  return word;
}

const Text& DisabledWord() {
  static const Text word = FromUtf8("禁用");
  return word;
}

}  // namespace zonivo
