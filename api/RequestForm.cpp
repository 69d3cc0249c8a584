/*
 * Builds percent-encoded form bodies: AppendEncoded writes each UTF-8 byte of a value as itself or
 * as %XX, AppendField puts "&key=" before the value, and BuildRequestForm chains the credentials,
 * the format and the caller's fields into one SecretText.
 */
#include "api/RequestForm.h"

namespace zonivo {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void AppendEncoded(SecretText& form, const Text& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : SecretUtf8(value)) {
    if (Unreserved(c)) {
      form += static_cast<char>(c);
    } else {
      form += '%';
      // The high nibble comes first, then the low one, in uppercase hex: a space, 0x20, becomes
      // "%20".
      form += kHex[c >> 4];
      form += kHex[c & 0x0F];
    }
  }
}

void AppendField(SecretText& form, const char* key, const Text& value) {
  form += '&';
  form += key;
  form += '=';
  AppendEncoded(form, value);
}

}  // namespace

SecretText PercentEncode(const Text& value) {
  SecretText encoded = SecretCopy({});
  AppendEncoded(encoded, value);
  return encoded;
}

SecretText BuildRequestForm(const AppState& state, const std::vector<FormField>& fields) {
  // The first field has no leading '&'; every later field gets one from AppendField.
  SecretText form = SecretCopy("login_email=");
  AppendEncoded(form, state.account);
  AppendField(form, "login_password", state.password);
  form += "&format=xml";
  for (const FormField& field : fields) AppendField(form, field.key, field.value);
  return form;
}

}  // namespace zonivo
