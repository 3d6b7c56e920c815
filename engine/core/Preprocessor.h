#pragma once
// Token pasting for registration macros that need a unique name per use.
#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)
#define ENGINE_JOIN_EXPANDED(a, b) a##b
#define ENGINE_UNIQUE_NAME(prefix) ENGINE_JOIN(prefix, __LINE__)
