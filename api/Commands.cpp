/*
 * Sends each API command through Run, which builds the request form from the app state and the
 * given fields, posts it to the command's endpoint and looks up the answer's result code in the
 * command's table to pick the message to return. Each public function keeps its Command in a
 * function-local static, built on its first call. An empty answer gives the connection-failure
 * message. A code absent from the table is recorded as a cause and gives the unknown-error
 * message. Code "-1" clears the credentials only for a command built with clearsCredentials set.
 */
#include "api/Commands.h"

#include <string_view>
#include <vector>

#include "api/Endpoints.h"
#include "api/RequestForm.h"
#include "api/ResultMessages.h"
#include "api/ServiceCall.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"

namespace zonivo {
namespace {

// Pairs a result code, as the answer gives it, with the UTF-8 message (it passes through FromUtf8)
// returned for it.
struct CodeEntry {
  std::string_view code;
  const char* message;
};

// One command: its endpoint, its result codes in the order they are compared
// ("1" first, then "-1", then the others rising) and whether a rejection of
// the credentials clears them.
struct Command {
  std::string_view path;
  std::vector<CodeEntry> codes;
  // Consulted only when the answer's code is "-1"; no other code ever clears the credentials.
  bool clearsCredentials;
};

constexpr std::string_view kRejected = "-1";

// Codes shared by Record.Create and Record.Modify; only the success message differs between them.
// Code "7" is not among them.
std::vector<CodeEntry> RecordEditCodes(const char* success) {
  using namespace message;
  return {{"1", success},         {kRejected, kAccountRejected},
          {"4", kBadDomainId},    {"5", kNoSuchDomain},
          {"6", kNotOwner},       {"8", kBadHostName},
          {"9", kBadValue},       {"10", kNsOnApex},
          {"11", kTtlTooSmall},   {"12", kMxTooSmall},
          {"13", kRecordConflict}};
}

// Codes shared by Record.Remove and Record.Status, which name an existing record and so add "7"
// for a missing one.
std::vector<CodeEntry> RecordStateCodes(const char* success) {
  using namespace message;
  return {{"1", success},
          {kRejected, kAccountRejected},
          {"5", kNoSuchDomain},
          {"6", kNotOwner},
          {"7", kNoSuchRecord}};
}

// The table is searched in order and the first equal code wins. For example, a RemoveDomain answer
// with code "5" passes "1", "-1" and "4" and returns kNoSuchDomain.
Text Run(const Command& command, const std::vector<FormField>& fields) {
  AppState& state = State();
  const SecretText form = BuildRequestForm(state, fields);
  const Text answer = PostForm(command.path, form);
  // No code is read from an empty answer, and the credentials are kept.
  if (answer.empty()) return FromUtf8(message::kConnectionFailed);
  const Text code = ReadResultCode(answer);
  for (const CodeEntry& entry : command.codes) {
    if (code != entry.code) continue;
    // Credentials are cleared before the cause is recorded, and the cause text says whether they
    // were.
    if (entry.code == kRejected && command.clearsCredentials) ClearCredentials(state);
    if (entry.code == kRejected)
      RecordCodeCause(
          command.path, code,
          command.clearsCredentials ? "account rejected, credentials cleared" : "account rejected");
    return FromUtf8(entry.message);
  }
  // Reached only when no entry matched; the code is recorded as it was read.
  RecordCodeCause(command.path, code, "not one this command knows");
  return FromUtf8(message::kUnknownError);
}

// `fields`, then the fields of `record` in the order of the form.
std::vector<FormField> WithRecord(std::vector<FormField> fields, const RecordFields& record) {
  // The six record fields follow the id fields already in `fields`, which is taken by value and
  // returned with them appended.
  for (const FormField& field :
       {FormField{"sub_domain", record.subDomain}, FormField{"record_type", record.type},
        FormField{"record_line", record.line}, FormField{"value", record.value},
        FormField{"mx", record.mx}, FormField{"ttl", record.ttl}})
    fields.push_back(field);
  return fields;
}

}  // namespace

Text CreateDomain(const Text& domain) {
  using namespace message;
  static const Command command{kDomainCreate,
                               {{"1", kDomainAdded},
                                {kRejected, kAccountRejected},
                                {"4", kInvalidDomain},
                                {"5", kDomainExists}},
                               true};
  return Run(command, {{"domain", domain}});
}

Text RemoveDomain(const Text& domainId) {
  using namespace message;
  static const Command command{kDomainRemove,
                               {{"1", kDomainRemoved},
                                {kRejected, kAccountRejected},
                                {"4", kBadDomainId},
                                {"5", kNoSuchDomain},
                                {"6", kNotOwner}},
                               true};
  return Run(command, {{"domain_id", domainId}});
}

Text CreateRecord(const Text& domainId, const RecordFields& record) {
  static const Command command{kRecordCreate, RecordEditCodes(message::kRecordAdded), false};
  return Run(command, WithRecord({{"domain_id", domainId}}, record));
}

Text ModifyRecord(const Text& domainId, const Text& recordId, const RecordFields& record) {
  static const Command command{kRecordModify, RecordEditCodes(message::kRecordModified), true};
  return Run(command, WithRecord({{"domain_id", domainId}, {"record_id", recordId}}, record));
}

Text RemoveRecord(const Text& domainId, const Text& recordId) {
  static const Command command{kRecordRemove, RecordStateCodes(message::kRecordRemoved), true};
  return Run(command, {{"domain_id", domainId}, {"record_id", recordId}});
}

Text SetRecordStatus(const Text& domainId, const Text& recordId, const Text& status) {
  static const Command command{kRecordStatus, RecordStateCodes(message::kStatusSet), true};
  return Run(command, {{"domain_id", domainId}, {"record_id", recordId}, {"status", status}});
}

}  // namespace zonivo
