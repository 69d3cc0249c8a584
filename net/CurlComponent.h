#pragma once

#include <memory>

#include "net/HttpComponent.h"

namespace zonivo {

// A libcurl request object with the trust and the limits of the connection
// in use; null when libcurl cannot make one. Certificates are always verified.
std::unique_ptr<HttpComponent> MakeCurlComponent();

}  // namespace zonivo
