// The serving part of a server program's main thread: one class object offered to other
// processes for multiple use, the main loop run until the program's lock count ends it
// (its last unlock suspends the class objects and posts the quit), then the class object
// revoked.
#pragma once

#include "platform/com/ClassObject.h"

namespace server {

// Registers `factory` as the class object of `clsid`, runs the main loop and revokes it
// again. A class object that is missing or cannot be registered is not reported: the loop
// runs anyway, until the program is ended from outside.
void ServeClassObject(REFCLSID clsid, IUnknown* factory);

} // namespace server
