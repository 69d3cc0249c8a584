#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace zonivo::sandbox {

// A self-signed certificate for 127.0.0.1, localhost and api.zonivo.test
// (the service's name where only a proxy resolves it), made once per
// process, with its key and a PEM file that the client is given as the only
// extra certificate it trusts. The file is removed when the process ends.
struct Certificate {
  X509* certificate;
  EVP_PKEY* key;
  std::string pemFile;
};

const Certificate& LoopbackCertificate();

// Another such certificate, which a client given only it does not trust the
// loopback one with.
const Certificate& UnrelatedCertificate();

}  // namespace zonivo::sandbox
