/*
 * Makes self-signed P-256 certificates for loopback connections, each built once per process on
 * first call and kept with its key and a PEM copy in the temporary folder. Make builds and signs a
 * certificate, and each accessor keeps the result in a function-local static beside a
 * RemovedAtExit object that deletes the PEM file when the process exits.
 */
#include "sandbox/Certificate.h"

#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zonivo::sandbox {
namespace {

// Adds one extension given in its configuration-text form, with the certificate as both subject
// and issuer as fits a self-signed one; X509_add_ext stores a copy, so the built extension is
// freed here.
void AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// A certificate for the loopback host named `commonName`, written to a PEM
// file named after `role` and the process.
Certificate Make(const char* commonName, const std::string& role) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The value 2 means X.509 v3, which the extensions below need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(getpid()));
  // Valid from one hour ago until seven days ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost,DNS:api.zonivo.test");
  X509_sign(cert, key, EVP_sha256());

  const auto path = std::filesystem::temp_directory_path() /
                    ("zonivo-" + role + "-" + std::to_string(getpid()) + ".pem");
  if (FILE* file = std::fopen(path.c_str(), "w")) {
    PEM_write_X509(file, cert);
    std::fclose(file);
  }
  return {cert, key, path.string()};
}

// The PEM file of a certificate goes when the process ends, so that no run
// leaves one behind.
template <const Certificate& (*Made)()>
struct RemovedAtExit {
  // Made() still returns the live certificate here, because the removal static is built after the
  // certificate and so is destroyed before it.
  ~RemovedAtExit() {
    std::error_code ignored;
    std::filesystem::remove(Made().pemFile, ignored);
  }
};

}  // namespace

const Certificate& LoopbackCertificate() {
  static const Certificate certificate = Make("stand-in service", "stand-in");
  static const RemovedAtExit<LoopbackCertificate> removal;
  return certificate;
}

const Certificate& UnrelatedCertificate() {
  static const Certificate certificate = Make("another service", "unrelated");
  static const RemovedAtExit<UnrelatedCertificate> removal;
  return certificate;
}

}  // namespace zonivo::sandbox
