/*
 * Keeps the one process-wide AppState as a function-local static and empties it on request:
 * clearing the credentials wipes the password, and a release empties every Text and asks to hand
 * its buffer back.
 */
#include "app/state/AppState.h"

namespace zonivo {
namespace {

void Release(Text& text) {
  // clear only sets the length to zero; shrink_to_fit then asks for the buffer itself to be freed.
  text.clear();
  text.shrink_to_fit();
}

}  // namespace

AppState& State() {
  static AppState state;
  return state;
}

void StorePassword(AppState& state, const Text& password) {
  WipeText(state.password);
  state.password = password;
}

void ClearCredentials(AppState& state) {
  state.account.clear();
  WipeText(state.password);
}

void ReleaseAppState() {
  AppState& state = State();
  Release(state.account);
  WipeText(state.password);
  Release(state.password);
  if (state.matcher) state.matcher->Destroy();
  state.matcher.reset();
  Release(state.domainId);
  Release(state.domainName);
  Release(state.editDomainId);
  Release(state.editRecordId);
  Release(state.addDomainId);
}

}  // namespace zonivo
