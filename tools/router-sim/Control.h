// The control port of the simulated router: switches its mode and reports what the main port
// saw, over plain HTTP, for tests and the demo.
#pragma once

#include "Router.h"

// Serves one control connection: GET /mode/<name>, GET /stats, GET /last-request.
void ServeControl(TRouter& router, int fd);
