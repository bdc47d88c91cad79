// The serving part of a server program's main thread: one class object offered to other
// processes for multiple use, the main loop run until the program's lock count ends it
// (its last unlock suspends the class objects and posts the quit), then the class object
// revoked. A program started for a client also ends when no client has been connected to it
// for the object layer's grace while its count is zero (com::WatchForNoClients), so it
// outlives its last client by at most com::kServerEndAfterLastClientMs.
#pragma once

#include "platform/com/ClassObject.h"

namespace server {

// Registers `factory` as the class object of `clsid`, runs the main loop and revokes it
// again; `startedForClient` (the program's "-Embedding") has it end without clients too. A
// class object that is missing or cannot be registered is not reported: the loop runs
// anyway, until the program is ended from outside.
void ServeClassObject(REFCLSID clsid, IUnknown* factory, bool startedForClient);

} // namespace server
