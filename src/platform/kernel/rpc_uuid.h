// The RPC runtime's identifier calls: a new random UUID and its 36-character text.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

using UUID = GUID;
using RPC_STATUS = int32_t;
constexpr RPC_STATUS RPC_S_OK = 0;
constexpr RPC_STATUS RPC_S_OUT_OF_MEMORY = 14;
constexpr RPC_STATUS RPC_S_INVALID_ARG = 87;

// A version 4 (random) UUID; never one made of the time and the network address.
RPC_STATUS UuidCreate(UUID* uuid);
// The lower-case text "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", allocated; free it with
// RpcStringFreeA.
RPC_STATUS UuidToStringA(const UUID* uuid, unsigned char** text);
// Frees a text of UuidToStringA and clears the pointer.
RPC_STATUS RpcStringFreeA(unsigned char** text);
