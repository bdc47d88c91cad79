/*
 * Each run pulls one token and returns false once that is kTokenEOF.
 */
#include "engine/framework/DummyTerminalConsumer.h"

#include "engine/framework/TokenCode.h"

namespace framework {

bool DummyTerminalConsumer::Run() { return TypeOf(Pull()) != kTokenEOF; }

} // namespace framework
