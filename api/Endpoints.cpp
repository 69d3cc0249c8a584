/*
 * Gives the API base address of the connection now in use.
 */
#include "api/Endpoints.h"

#include "net/Connection.h"

namespace zonivo {

Text ApiBase() { return CurrentConnection().apiBase; }

}  // namespace zonivo
