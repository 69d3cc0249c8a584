#include "tests/support/ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <ostream>

#include "net/CodePage.h"

namespace zonivo::test {

// Installs itself as the dialog presenter, so program dialogs come here until destruction.
ScriptedPresenter::ScriptedPresenter() { InstallDialogPresenter(this); }

ScriptedPresenter::~ScriptedPresenter() {
  // Uninstalls by setting no presenter at all, not by restoring whichever presenter was installed
  // before.
  InstallDialogPresenter(nullptr);
  if (!boxAnswers_.empty() || !entries_.empty())
    ADD_FAILURE() << "scripted answers left unused: " << boxAnswers_.size() << " boxes, "
                  << entries_.size() << " entries";
}

ShownDialog ScriptedPresenter::Last() const {
  if (!shown_.empty()) return shown_.back();
  ADD_FAILURE() << "no dialog was shown";
  return {"", 0, ""};
}

int ScriptedPresenter::MessageBox(const Text& text, int flags, const Text& title) {
  shown_.push_back({ToUtf8(text), flags, ToUtf8(title)});
  // An empty script answers kOk, so unscripted boxes behave as if confirmed.
  if (boxAnswers_.empty()) return kOk;
  const int answer = boxAnswers_.front();
  boxAnswers_.pop_front();
  return answer;
}

std::optional<Text> ScriptedPresenter::InputBox(const Text& prompt, const Text& title,
                                                const Text&) {
  // Flags -1 marks an entry dialog in the record; the default text parameter is ignored.
  shown_.push_back({ToUtf8(prompt), -1, ToUtf8(title)});
  if (entries_.empty()) return std::nullopt;
  const std::optional<std::string> entry = entries_.front();
  entries_.pop_front();
  // A scripted nullopt cancels this one entry dialog while consuming its place in the queue.
  if (!entry) return std::nullopt;
  return FromUtf8(*entry);
}

}  // namespace zonivo::test
