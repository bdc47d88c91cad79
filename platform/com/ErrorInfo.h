// Error information of the calling thread: a failed call leaves an IErrorInfo (source,
// description, GUID of the interface) that its caller picks up once with GetErrorInfo.
// Objects say through ISupportErrorInfo which of their interfaces leave it.
#pragma once

#include "platform/com/ErrorInterfaces.h"

// Replaces the thread's error information (null clears it); `reserved` must be 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Hands over and clears the thread's error information: S_FALSE and null when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);
// A new, empty error-information object, to fill through ICreateErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** info);
